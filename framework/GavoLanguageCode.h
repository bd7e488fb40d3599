#pragma once

#include <string>
#include <vector>

// The thirteen language codes the app is translated into, the process-wide
// current language code that every per-language choice reads (string table,
// sound files, content), and the device's preferred languages filtered to the
// supported set.
//
// The device facts come from engine::Device (the host's Java helper on a
// phone). The current code is empty at start and set once at launch. Engine
// thread only; nothing here is guarded.
class GavoLanguageCode {
public:
    GavoLanguageCode() = delete;

    // The code of an engine language identifier 0 to 12 ("en", "zh", ... "ar");
    // any other identifier gives "en".
    [[nodiscard]] static std::string codeForLanguageIdentifier(int identifier);

    // The current language code when one was set, otherwise the code of the
    // device language ("en" for a language the app does not support). The
    // fallback is not stored.
    [[nodiscard]] static std::string getCurrentLanguageCode();
    static void setCurrentLanguageCode(const std::string& code);

    // The device's preferred language tags in preference order ("ko-KR",
    // "pt-BR"). A tag whose language (the text before the first "-") is one of
    // the supported codes, or empty, stays as it is; any other becomes "en-US".
    // The list keeps its length and order.
    [[nodiscard]] static std::vector<std::string> getPreferredLanguageAndRegions();
    // The same filter over a given list.
    [[nodiscard]] static std::vector<std::string>
    filterPreferredLanguages(const std::vector<std::string>& tags);

    // True for Chinese written in traditional characters: the language starts
    // with "zh" and the region is Hong Kong, Taiwan or Macau (case ignored).
    [[nodiscard]] static bool isTranditionalChinese(const std::string& language, const std::string& region);

    // True when `code` is one of the supported codes.
    [[nodiscard]] static bool isSupportedLanguageCode(const std::string& code);
};

/*
 * Maps between engine language identifiers, device language tags and the supported codes, with
 * English as the answer for what is not supported. A code set by the app takes precedence over the
 * device language, which is looked up afresh on each call while none is set. The same table of
 * codes serves the identifier look-up and the tag filter.
 */
#include "framework/GavoLanguageCode.h"

#include "engine/core/Application.h"
#include "engine/platform/Device.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace {

// Language codes in the order of the engine's language identifiers.
constexpr std::array<std::string_view, 13> kLanguageCodes = {
    "en", "zh", "fr", "it", "de", "es", "nl", "ru", "ko", "ja", "hu", "pt", "ar",
};
constexpr std::string_view kFallbackCode = "en";
constexpr const char* kFallbackTag = "en-US";
constexpr std::string_view kChinesePrefix = "zh";
constexpr std::array<std::string_view, 3> kTraditionalChineseRegions = {"hk", "tw", "mo"};

// Empty means that none was set, so setting an empty code brings the device language back.
std::string g_currentLanguageCode;

std::string toLower(std::string text) {
    // Taken as unsigned char because std::tolower is undefined for negative values other than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

std::string GavoLanguageCode::codeForLanguageIdentifier(int identifier) {
    if (identifier < 0 || identifier >= static_cast<int>(kLanguageCodes.size())) {
        return std::string(kFallbackCode);
    }
    return std::string(kLanguageCodes[static_cast<std::size_t>(identifier)]);
}

std::string GavoLanguageCode::getCurrentLanguageCode() {
    if (!g_currentLanguageCode.empty()) {
        return g_currentLanguageCode;
    }
    // The identifier is used as an index into kLanguageCodes, so the order of that table has to
    // follow the engine's enum.
    const engine::LanguageType device =
        engine::Application::languageFromCode(engine::Device::getLanguageCode());
    return codeForLanguageIdentifier(static_cast<int>(device));
}

void GavoLanguageCode::setCurrentLanguageCode(const std::string& code) {
    g_currentLanguageCode = code;
}

std::vector<std::string> GavoLanguageCode::getPreferredLanguageAndRegions() {
    return filterPreferredLanguages(engine::Device::getPreferredLanguages());
}

std::vector<std::string> GavoLanguageCode::filterPreferredLanguages(const std::vector<std::string>& tags) {
    std::vector<std::string> filtered;
    filtered.reserve(tags.size());
    for (const std::string& tag : tags) {
        // Without a "-" find gives npos and the whole tag is the language: "ko" stays "ko",
        // "pt-BR" gives "pt". The comparison minds case, so "KO-KR" becomes "en-US".
        const std::string language = tag.substr(0, tag.find('-'));
        // A tag without a language part says nothing against itself and is kept.
        if (language.empty() || isSupportedLanguageCode(language)) {
            filtered.push_back(tag);
        } else {
            filtered.emplace_back(kFallbackTag);
        }
    }
    return filtered;
}

bool GavoLanguageCode::isTranditionalChinese(const std::string& language, const std::string& region) {
    // Compares just the first two characters, so "zh-Hant" passes as well as "ZH"; a shorter text
    // such as "z" is simply unequal.
    if (toLower(language).compare(0, kChinesePrefix.size(), kChinesePrefix) != 0) {
        return false;
    }
    const std::string lowerRegion = toLower(region);
    return std::find(kTraditionalChineseRegions.begin(), kTraditionalChineseRegions.end(), lowerRegion) !=
           kTraditionalChineseRegions.end();
}

bool GavoLanguageCode::isSupportedLanguageCode(const std::string& code) {
    return std::find(kLanguageCodes.begin(), kLanguageCodes.end(), code) != kLanguageCodes.end();
}

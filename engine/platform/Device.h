#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Where the device facts come from: the engine's Java helper on a phone, the
// desktop host's flags, or a test.
class DeviceInfoProvider {
public:
    virtual ~DeviceInfoProvider() = default;
    // Display density in dots per inch.
    [[nodiscard]] virtual int getDPI() const = 0;
    // Language tags in preference order, language first: "ko-KR", "pt-BR", "zh-Hant-TW".
    [[nodiscard]] virtual std::vector<std::string> getPreferredLanguages() const = 0;
    // The language code of the device locale: "ko", "en", "zh".
    [[nodiscard]] virtual std::string getLanguageCode() const = 0;
};

// Device facts the engine and the app read: DPI, preferred languages, language.
//
// Without a provider the values come from the environment: LANGUAGE (a
// colon-separated list) or else LANG ("ko_KR.UTF-8" reads as "ko-KR"), and a
// DPI of 160. When nothing usable is there the device counts as "en-US".
// Thread-safe; the provider is shared and kept until replaced.
class Device {
public:
    static constexpr int kDefaultDPI = 160;

    // Installs the provider; null goes back to the environment.
    static void setProvider(std::shared_ptr<DeviceInfoProvider> provider);

    [[nodiscard]] static int getDPI();
    // Never empty.
    [[nodiscard]] static std::vector<std::string> getPreferredLanguages();
    // Lower-case language code, never empty.
    [[nodiscard]] static std::string getLanguageCode();

    // The language tags the environment names, in order ("ko:en_US" gives
    // "ko", "en-US"); "C" and "POSIX" name none. Empty when none is named.
    [[nodiscard]] static std::vector<std::string> languagesFromEnvironment(const char* language,
                                                                           const char* lang);
};

} // namespace engine

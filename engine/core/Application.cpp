/*
 * Keeps the shared application pointer, lets the host's lifecycle calls through only after launch,
 * and maps language tags to identifiers. The constructor registers the object, and run sets the
 * flag that the background and foreground entry points check before they call the virtual hooks.
 */
#include "engine/core/Application.h"

#include "engine/base/Log.h"
#include "engine/platform/Device.h"

#include <array>
#include <cctype>
#include <string_view>

namespace engine {

namespace {

constexpr const char* kLogTag = "Application";

Application* g_sharedApplication = nullptr;

// Language codes in the order of the identifiers.
constexpr std::array<std::string_view, 13> kLanguageCodes = {
    "en", "zh", "fr", "it", "de", "es", "nl", "ru", "ko", "ja", "hu", "pt", "ar",
};

// The primary subtag of a tag, in lower case: "zh-Hant-TW" and "zh_TW" give "zh".
std::string primaryLanguageSubtag(const std::string& code) {
    std::string subtag;
    for (char c : code) {
        if (c == '-' || c == '_' || c == '.' || c == '@') {
            break;
        }
        // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned
        // char first.
        subtag.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return subtag;
}

} // namespace

Application::Application() {
    if (g_sharedApplication != nullptr) {
        log(LogPriority::Warn, kLogTag, "a second application replaces the shared one");
    }
    g_sharedApplication = this;
}

Application::~Application() {
    // A newer application may have taken over the pointer, and its registration must survive.
    if (g_sharedApplication == this) {
        g_sharedApplication = nullptr;
    }
}

Application* Application::getInstance() {
    return g_sharedApplication;
}

bool Application::run() {
    if (m_hasLaunched) {
        log(LogPriority::Warn, kLogTag, "run(): the application has already launched");
        return false;
    }
    // Set before the hook runs, so a failed launch is not retried and a nested call to run is
    // refused.
    m_hasLaunched = true;
    return onLaunchFinished();
}

void Application::enterBackground() {
    if (!m_hasLaunched) {
        return;
    }
    onEnteredBackground();
}

void Application::enterForeground() {
    if (!m_hasLaunched) {
        return;
    }
    onEnteringForeground();
}

LanguageType Application::getCurrentLanguage() const {
    return languageFromCode(Device::getLanguageCode());
}

LanguageType Application::languageFromCode(const std::string& code) {
    const std::string subtag = primaryLanguageSubtag(code);
    for (std::size_t i = 0; i < kLanguageCodes.size(); ++i) {
        if (subtag == kLanguageCodes[i]) {
            // The index is the identifier, so the table must keep the order of LanguageType: "ko"
            // is at index 8, Korean.
            return static_cast<LanguageType>(i);
        }
    }
    // An empty code ends up here as well.
    return LanguageType::English;
}

} // namespace engine

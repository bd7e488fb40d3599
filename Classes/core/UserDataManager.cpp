/*
 * Keeps tutorial flags and the chosen locale in the host's key-value store and counts card flips
 * in memory. The platform's preferred languages pass through getDeviceLocale to checkSavedLocale,
 * which stores the first choice; getSelectedLocale reads it back, but only while the device
 * language is a supported one. resetCardFlipIndexes has to run before cards are counted, because
 * the table starts without counters.
 */
#include "core/UserDataManager.h"

#include "engine/base/Log.h"
#include "framework/GavoLanguageCode.h"
#include "framework/strutil.h"
#include "host/KdGameProperty.h"

#include <array>

namespace {
constexpr int kLogPriority = 3;
constexpr const char* kTag = "UserDataManager";

constexpr const char* kTutorialKeyFormat = "tutorial%02d";
constexpr const char* kSelectedLocaleKey = "selectedlocale";

constexpr std::array<const char*, 4> kSupportedLocales = {"ko", "en", "ja", "zh"};
constexpr const char* kFallbackLocale = "en";
constexpr const char* kTaiwanChinesePrefix = "zh-TW";
constexpr const char* kChineseLocale = "zh";
constexpr char kRegionSeparator = '-';
} // namespace

UserDataManager* UserDataManager::m_mySingleton = nullptr;

UserDataManager* UserDataManager::it() {
    if (m_mySingleton == nullptr) {
        m_mySingleton = new UserDataManager();
    }
    return m_mySingleton;
}

bool UserDataManager::getTutorialPlayed(int tutorial) {
    // The number is padded to two digits, so tutorial 3 is stored as "tutorial03". Changing the
    // format would lose the flags already saved.
    const std::string key = strutil::format(kTutorialKeyFormat, tutorial);
    return KdGameProperty::sharedInstance()->getBool(key.c_str(), false);
}

void UserDataManager::setTutorialPlayed(int tutorial) {
    const std::string key = strutil::format(kTutorialKeyFormat, tutorial);
    KdGameProperty::sharedInstance()->setBool(key.c_str(), true);
}

void UserDataManager::resetCardFlipIndexes(std::size_t count) {
    m_cardFlipIndexes.assign(count, 0);
}

std::int32_t UserDataManager::getCardFlipIndex(int card) const {
    if (!hasCardFlipIndex(card)) {
        engine::log(kLogPriority, kTag, "no flip counter for card %d: read as 0", card);
        return 0;
    }
    return m_cardFlipIndexes[static_cast<std::size_t>(card)];
}

void UserDataManager::increaseCardFlipIndex(int card) {
    if (!hasCardFlipIndex(card)) {
        engine::log(kLogPriority, kTag, "no flip counter for card %d: not counted", card);
        return;
    }
    ++m_cardFlipIndexes[static_cast<std::size_t>(card)];
}

bool UserDataManager::hasCardFlipIndex(int card) const {
    // The valid range follows the last reset: after a reset to 5, cards 0 to 4 have a counter.
    return card >= 0 && static_cast<std::size_t>(card) < m_cardFlipIndexes.size();
}

bool UserDataManager::getSupportedLocale(const std::string& code) {
    for (const char* locale : kSupportedLocales) {
        // Matching by prefix lets codes with a region pass, so "en-US" counts as "en".
        if (strutil::startsWith(code, locale)) {
            return true;
        }
    }
    return false;
}

std::string UserDataManager::getDeviceLocale() const {
    const std::vector<std::string> preferred = GavoLanguageCode::getPreferredLanguageAndRegions();
    if (preferred.empty()) {
        engine::log(kLogPriority, kTag, "the platform names no preferred language: device locale %s",
                    kFallbackLocale);
        return kFallbackLocale;
    }
    const std::string& first = preferred.front();
    if (strutil::startsWith(first, kTaiwanChinesePrefix)) {
        return kChineseLocale;
    }
    // Without a separator find returns npos and substr keeps the whole code, so "ja" stays "ja".
    return first.substr(0, first.find(kRegionSeparator));
}

void UserDataManager::checkSavedLocale() {
    const std::string saved = KdGameProperty::sharedInstance()->getString(kSelectedLocaleKey, "");
    if (strutil::equalsIgnoreCase(saved, "")) {
        // The device locale is stored even when it is not supported, such as "pt";
        // getSelectedLocale then answers with the fallback.
        setSelectedLocale(getDeviceLocale());
    }
}

void UserDataManager::setSelectedLocale(const std::string& code) {
    KdGameProperty::sharedInstance()->setString(kSelectedLocaleKey, code);
}

std::string UserDataManager::getSelectedLocale() const {
    // The device language is tested, not the stored one. On a supported device the stored text
    // comes back unchecked, so checkSavedLocale should have run before.
    if (!getSupportedLocale(getDeviceLocale())) {
        return kFallbackLocale;
    }
    return KdGameProperty::sharedInstance()->getString(kSelectedLocaleKey, "");
}

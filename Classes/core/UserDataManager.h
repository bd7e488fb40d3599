#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What belongs to the child's use of this device: which tutorials have been
// shown, the flash cards' flip counters and the selected locale, which decides
// the language of album titles, card and game voices and the album catalogue.
// It also works out the device locale from the platform's preferred languages.
//
// Tutorial flags and the selected locale persist in the host's key-value store
// (KdGameProperty) under "tutorial%02d" and "selectedlocale"; the flip counters
// live in memory only. When the store cannot be reached, flags read as false and
// the locale as "", which behaves as if nothing had been saved.
//
// Process-wide singleton, created on first it() and never destroyed. Engine
// thread only.
class UserDataManager {
public:
    // Tutorial numbers in use.
    static constexpr int kTutorialFeedGame = 0;
    static constexpr int kTutorialToothBrushGame = 1;
    static constexpr int kTutorialFindEggGame = 3;
    static constexpr int kTutorialRunGame = 4;
    static constexpr int kTutorialHeadingGame = 5;
    static constexpr int kTutorialFlashCards = 9;

    [[nodiscard]] static UserDataManager* it();

    UserDataManager(const UserDataManager&) = delete;
    UserDataManager& operator=(const UserDataManager&) = delete;

    // Whether the tutorial has been shown once (false until set).
    [[nodiscard]] bool getTutorialPlayed(int tutorial);
    // Stores true; there is no way back.
    void setTutorialPlayed(int tutorial);

    // Empties the flip counters and fills them with `count` zeros (the flash-card
    // scene does this each time it is built).
    void resetCardFlipIndexes(std::size_t count);
    // The counter of a card; 0, with a log line, for a card without one.
    [[nodiscard]] std::int32_t getCardFlipIndex(int card) const;
    // Adds 1 to the counter of a card; a card without one is logged and ignored.
    void increaseCardFlipIndex(int card);

    // Whether a language code begins with one of the app's four languages
    // ("ko", "en", "ja", "zh").
    [[nodiscard]] static bool getSupportedLocale(const std::string& code);
    // The language of the first preferred language-and-region entry: "zh" for
    // any Chinese entry, otherwise the part before the first "-" ("pt" for
    // "pt-BR"). "en" when the platform names no language at all.
    [[nodiscard]] std::string getDeviceLocale() const;
    // Saves the device locale as the selected locale when none is saved.
    void checkSavedLocale();
    void setSelectedLocale(const std::string& code);
    // The stored choice on a device whose language is one of the four; "en" on
    // any other device, whatever is stored.
    [[nodiscard]] std::string getSelectedLocale() const;

private:
    UserDataManager() = default;

    [[nodiscard]] bool hasCardFlipIndex(int card) const;

    static UserDataManager* m_mySingleton;

    std::vector<std::int32_t> m_cardFlipIndexes;
};

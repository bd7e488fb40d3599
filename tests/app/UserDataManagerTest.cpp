/*
 * Checks how UserDataManager works out the device language and the selected one, saves the first
 * choice, keeps tutorial flags and counts card flips, and how MultiLangUtil turns an English file
 * path into that of the selected language. The platform side is scripted through jvm(), and the
 * calls made to it are read back as text with callsOf, so several tests pin the exact host calls
 * as well as the results. Table tests reset the host at the start of a row and set languages,
 * stored values and failures after that, because the order decides what the row sees.
 */
#include "AppTest.h"

#include "core/MultiLangUtil.h"
#include "core/UserDataManager.h"

namespace app_test {
namespace {

using Calls = std::vector<std::string>;

class UserDataManagerTest : public AppTest {
protected:
    static UserDataManager* users() { return UserDataManager::it(); }

    void storeLocale(const char* code) { storeString("selectedlocale", code); }
};

TEST_F(UserDataManagerTest, DeviceLocaleAndSelectedLocaleFollowThePreferredLanguages) {
    struct Row {
        const char* name;
        const char* preferred;
        const char* deviceLocale;
        const char* selectedWithJaStored;
    };
    // The first preferred language decides: "fr-FR,ja-JP" gives "fr", and the Japanese further
    // down does not help. The stored "ja" counts when the device language is one of the four
    // supported ones; on a French device the selection is English instead. Swedish is reported as
    // "en", which is supported, so there the stored "ja" stands.
    const Row rows[] = {
        {"Korean", "ko-KR,en-US", "ko", "ja"},
        {"Taiwan Chinese", "zh-TW", "zh", "ja"},
        {"Chinese with script and region", "zh-Hant-HK", "zh", "ja"},
        {"Chinese of China", "zh-CN,ko-KR", "zh", "ja"},
        {"Brazilian Portuguese is not one of the four", "pt-BR", "pt", "en"},
        {"French is not one of the four", "fr-FR,ja-JP", "fr", "en"},
        {"an untranslated language counts as US English", "sv-SE", "en", "ja"},
        {"a language without region", "ja", "ja", "ja"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        jvm().reset();
        markCalls();
        setPreferredLanguages(row.preferred);
        storeLocale("ja");

        EXPECT_EQ(users()->getDeviceLocale(), row.deviceLocale);
        EXPECT_EQ(users()->getSelectedLocale(), row.selectedWithJaStored);
    }
}

TEST_F(UserDataManagerTest, AHostThatNamesNoPreferredLanguageCountsAsEnglish) {
    struct Row {
        const char* name;
        void (*script)();
    };
    // Three ways for the host to give no list. Each must end in "en", and since English is
    // supported the stored "ja" stays selected.
    const Row rows[] = {
        {"host answers null", [] { jvm().setNullAnswer("EngineHelper.getPreferredLanguages"); }},
        {"host answers empty", [] { jvm().setAnswer("EngineHelper.getPreferredLanguages", ""); }},
        {"host throws", [] { jvm().setThrowing("EngineHelper.getPreferredLanguages"); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        jvm().reset();
        storeLocale("ja");
        row.script();

        EXPECT_EQ(users()->getDeviceLocale(), "en");
        EXPECT_EQ(users()->getSelectedLocale(), "ja");
    }
}

TEST_F(UserDataManagerTest, SupportedLocalesAreThoseBeginningWithTheFourLanguages) {
    struct Row {
        const char* code;
        bool isSupported;
    };
    // The match is on the start of the code and minds the case: "ko-KR" passes, while "xko" has
    // its language in the wrong place, "EN" is in capitals and "k" is too short.
    const Row rows[] = {{"ko", true},    {"en", true},  {"ja", true},     {"zh", true},
                        {"ko-KR", true}, {"fr", false}, {"pt-BR", false}, {"", false},
                        {"k", false},    {"EN", false}, {"xko", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(UserDataManager::getSupportedLocale(row.code), row.isSupported);
    }
}

TEST_F(UserDataManagerTest, FirstLaunchSavesTheDeviceLocaleAndALaterChoiceWins) {
    setPreferredLanguages("ko-KR");

    users()->checkSavedLocale();
    // The read must come before the write, and its empty default is what tells a first launch from
    // a later one. The region is dropped on the way: "ko-KR" is saved as "ko".
    EXPECT_EQ(callsOf("KdGameProperty."), (Calls{"KdGameProperty.getString(\"selectedlocale\", \"\")",
                                                 "KdGameProperty.setString(\"selectedlocale\", \"ko\")"}));
    EXPECT_EQ(users()->getSelectedLocale(), "ko");

    users()->setSelectedLocale("ja");
    // Sets the mark after the choice has been made, so that the list below holds the calls of
    // checkSavedLocale alone. The shorter prefix "KdGameProperty.set" still allows reads.
    markCalls();
    users()->checkSavedLocale(); // the next launch
    EXPECT_EQ(callsOf("KdGameProperty.set"), Calls{});
    EXPECT_EQ(users()->getSelectedLocale(), "ja");
}

TEST_F(UserDataManagerTest, AnUnreachableOrEmptyStoreCountsAsNothingSaved) {
    struct Row {
        const char* name;
        void (*script)();
        // What is read back once the device locale is saved.
        const char* selectedAfterwards;
    };
    // The save goes out in all three rows, but the later read differs: when getString throws, the
    // selected locale comes back empty instead of falling back to the device language.
    const Row rows[] = {
        {"host answers null", [] { jvm().setNullAnswer("KdGameProperty.getString"); }, "ja"},
        {"host answers empty", [] { jvm().setAnswer("KdGameProperty.getString", ""); }, "ja"},
        {"host throws", [] { jvm().setThrowing("KdGameProperty.getString"); }, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        jvm().reset();
        markCalls();
        setPreferredLanguages("ja-JP");
        row.script();

        users()->checkSavedLocale();

        EXPECT_EQ(callsOf("KdGameProperty.setString"),
                  Calls{"KdGameProperty.setString(\"selectedlocale\", \"ja\")"});
        EXPECT_EQ(users()->getSelectedLocale(), row.selectedAfterwards);
    }
}

TEST_F(UserDataManagerTest, TutorialFlagsUseTwoDigitKeysAndStaySet) {
    EXPECT_FALSE(users()->getTutorialPlayed(UserDataManager::kTutorialFindEggGame));
    users()->setTutorialPlayed(UserDataManager::kTutorialFindEggGame);
    EXPECT_TRUE(users()->getTutorialPlayed(UserDataManager::kTutorialFindEggGame));
    EXPECT_FALSE(users()->getTutorialPlayed(UserDataManager::kTutorialFlashCards));
    users()->setTutorialPlayed(12);

    // The number is padded to two digits, so 3 becomes "tutorial03" and 12 stays "tutorial12".
    // Flags already stored are found by these keys, so another format would make played tutorials
    // look new.
    EXPECT_EQ(callsOf("KdGameProperty."), (Calls{
                                              "KdGameProperty.getBool(\"tutorial03\", false)",
                                              "KdGameProperty.setBool(\"tutorial03\", true)",
                                              "KdGameProperty.getBool(\"tutorial03\", false)",
                                              "KdGameProperty.getBool(\"tutorial09\", false)",
                                              "KdGameProperty.setBool(\"tutorial12\", true)",
                                          }));
}

TEST_F(UserDataManagerTest, TutorialFlagsReadFalseWhenTheStoreFails) {
    users()->setTutorialPlayed(UserDataManager::kTutorialRunGame);
    // The flag was set just before, so a false below can come from the failing read but not from a
    // flag that was never stored.
    jvm().setThrowing("KdGameProperty.getBool");
    EXPECT_FALSE(users()->getTutorialPlayed(UserDataManager::kTutorialRunGame));
}

TEST_F(UserDataManagerTest, CardFlipCountersCountPerCardFromZero) {
    users()->resetCardFlipIndexes(12);
    users()->increaseCardFlipIndex(3);
    users()->increaseCardFlipIndex(3);
    // With twelve counters the cards run from 0 to 11, so this is the last one that has a counter.
    users()->increaseCardFlipIndex(11);

    EXPECT_EQ(users()->getCardFlipIndex(0), 0);
    EXPECT_EQ(users()->getCardFlipIndex(3), 2);
    EXPECT_EQ(users()->getCardFlipIndex(11), 1);

    users()->resetCardFlipIndexes(12);
    EXPECT_EQ(users()->getCardFlipIndex(3), 0);
    EXPECT_EQ(callsOf("KdGameProperty."), Calls{}); // memory only
}

TEST_F(UserDataManagerTest, CardsWithoutACounterReadZeroAndAreNotCounted) {
    users()->resetCardFlipIndexes(12);
    // One below the range, the first past its end, and one far outside.
    for (int card : {-1, 12, 1000}) {
        SCOPED_TRACE(card);
        // Emptied for each card, so that the message found below was written for this one.
        m_log.clear();
        users()->increaseCardFlipIndex(card);
        EXPECT_EQ(users()->getCardFlipIndex(card), 0);
        EXPECT_TRUE(m_log.contains("no flip counter for card " + std::to_string(card), "UserDataManager"));
    }
}

TEST_F(UserDataManagerTest, MultiLanguagePathTakesTheSelectedLocalesFileWhenItExists) {
    makeResourceTree("multilang",
                     {"flashcard/title_en.png", "flashcard/title_ko.png", "flashcard/card_en.png",
                      "res-ko/voice/hello_ko.mp3", "pack/a_en.b_ko.png", "pack/a_en.b_en.png"});
    // With this folder in the look-up, "voice/hello_en.mp3" finds res-ko/voice/hello_ko.mp3. The
    // answer is still the path without the folder.
    engine::FileUtils::getInstance().setSearchResolutionsOrder({{"res-ko", 1.0f}});
    setPreferredLanguages("ko-KR");
    storeLocale("ko");

    struct Row {
        const char* name;
        const char* path;
        const char* expected;
    };
    // The marker is "_en." with its dot, and the last one in the path is replaced. For
    // "pack/a_en.b_en.png" the tree holds a_en.b_ko.png but not a_ko.b_ko.png, so changing both
    // markers would find no file.
    const Row rows[] = {
        {"variant present", "flashcard/title_en.png", "flashcard/title_ko.png"},
        {"variant missing", "flashcard/card_en.png", "flashcard/card_en.png"},
        {"variant found in a resolution folder", "voice/hello_en.mp3", "voice/hello_ko.mp3"},
        {"only the last marker changes", "pack/a_en.b_en.png", "pack/a_en.b_ko.png"},
        {"no marker", "flashcard/title.png", "flashcard/title.png"},
        {"marker without the dot", "flashcard/title_en", "flashcard/title_en"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(MultiLangUtil::getMultiLanguageFilePath(row.path), row.expected);
    }
}

TEST_F(UserDataManagerTest, MultiLanguagePathFollowsEnglishOnAnUnsupportedDevice) {
    // French and Japanese files both exist, so neither the device language nor the stored one is
    // passed over for want of a file: the English path is the result of the selection.
    makeResourceTree("multilang-fr",
                     {"flashcard/title_en.png", "flashcard/title_fr.png", "flashcard/title_ja.png"});
    setPreferredLanguages("fr-FR");
    storeLocale("ja");

    EXPECT_EQ(MultiLangUtil::getMultiLanguageFilePath("flashcard/title_en.png"), "flashcard/title_en.png");
}

} // namespace
} // namespace app_test

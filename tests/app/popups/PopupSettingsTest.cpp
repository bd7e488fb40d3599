/*
 * Drives the settings pop-up over a running home scene and checks what a language choice changes:
 * the stored locale, the catalogue, the background and button pictures, and the home title. Tests
 * open the pop-up through openSettings, reach its parts by tag, and compare pictures by file name.
 * Those that read the pop-up after a tap or Back hold a reference to it. The switcher behind the
 * language buttons is one shared instance that outlives the pop-up, so closing must clear its node
 * and a test that changes its tags must set them back.
 */
#include "PopupFixture.h"

#include "core/DataManager.h"
#include "core/UserDataManager.h"
#include "engine/nodes/MenuItemSprite.h"
#include "host/KdGameProperty.h"
#include "popups/PopupSettings.h"
#include "popups/WeloTobbleUi.h"
#include "support/LogCapture.h"

namespace app_test {
namespace {

using Strings = std::vector<std::string>;

// The twelve albums in each of `languages`, each album's package named by its language.
std::string catalogueOf(const Strings& languages) {
    std::string albums;
    for (const std::string& language : languages) {
        for (int id : allAlbumIds()) {
            // An id appears once for each language, so only id and language together name an
            // entry. Two languages give 24 entries, and album 3 of "ko" has the path
            // video/album/ko/album_03.npk. The separator is left out only while the text is still
            // empty.
            albums += strutil::format("%s{\"album_item_id\": %d, \"lang\": \"%s\", \"data\": {\"url\": "
                                      "\"video/album/%s/album_%02d.npk\", \"size\": 10, \"checksum\": \"\"}}",
                                      albums.empty() ? "" : ", ", id, language.c_str(), language.c_str(), id);
        }
    }
    return "{\"album_list\": [" + albums + "], \"config\": []}";
}

class PopupSettingsTest : public PopupFixture {
protected:
    PopupSettings* openSettings() {
        PopupSettings* settings = PopupSettings::create(m_home);
        // ASSERT macros cannot be used in a function that returns a value, so a failed create is
        // recorded here and the caller has to assert on the returned pointer.
        EXPECT_NE(settings, nullptr);
        if (settings != nullptr) {
            settings->showPopup(m_home, 500);
            tickFor(0.5f);
        }
        return settings;
    }
    static engine::Node* tagged(PopupSettings* settings, const char* tag) {
        return GavoUtil::findFirstChildByTag(settings->getLayout(), tag, false);
    }
    // The normal and selected pictures of a language button, as file names below "popup/restore/".
    static Strings buttonPictures(PopupSettings* settings, const char* tag) {
        // A missing node and a node of another class both end as null here. The single entry "no
        // button" can never equal an expected pair, so the failure message says what went wrong.
        auto* button = dynamic_cast<engine::MenuItemSprite*>(tagged(settings, tag));
        if (button == nullptr) {
            return {"no button"};
        }
        Strings names;
        // The order is normal, then selected, and the expected pairs in the tests are written the
        // same way. A picture that matches no candidate stays "?".
        for (engine::Node* image : {button->getNormalImage(), button->getSelectedImage()}) {
            std::string name = "?";
            for (const char* candidate : {"en_selected", "en_unselect", "en_selecting", "zh_selected",
                                          "zh_unselect", "zh_selecting"}) {
                if (showsPicture(image, strutil::format("popup/restore/%s.png", candidate))) {
                    name = candidate;
                }
            }
            names.push_back(name);
        }
        return names;
    }
    static bool isShown(PopupSettings* settings) { return settings->getParent() != nullptr; }
    static std::string storedLocale() {
        // Reads the host property under the key that storeString fills in the tests, so the check
        // sees the stored value itself and not the pop-up's idea of it.
        return KdGameProperty::sharedInstance()->getString("selectedlocale", "");
    }
    static engine::Node* homeTitle(MainMenuScene* home) {
        engine::Node* topBar = GavoUtil::findFirstChildByTag(home, "topui", false);
        return topBar != nullptr ? GavoUtil::findFirstChildByTag(topBar, "spTitle", false) : nullptr;
    }
};

TEST_F(PopupSettingsTest, OpensUnderTheSettingsButtonShowingTheSelectedLanguage) {
    struct Row {
        const char* name;
        float width;
        float height;
        const char* locale;
        engine::Vec2 holder;
        Strings english;
        Strings chinese;
    };
    const Strings englishChosen{"en_selected", "en_selected"};
    const Strings englishOther{"en_unselect", "en_selecting"};
    const Strings chineseChosen{"zh_selected", "zh_selected"};
    const Strings chineseOther{"zh_unselect", "zh_selecting"};
    // This mixed pair differs from both pairs the switcher sets for English, which is how a row
    // can tell an untouched button from a switched one. The untouched Chinese button looks the
    // same as chineseOther, so it cannot show that difference.
    const Strings asLaidOutEnglish{"en_selected", "en_selecting"};
    const Row rows[] = {
        {"English on 4:3", 1024.f, 768.f, "en", {695.f, 382.f}, englishChosen, chineseOther},
        {"Chinese on a large 4:3", 2048.f, 1536.f, "zh", {1390.f, 764.f}, englishOther, chineseChosen},
        // Korean and Japanese leave the two switched buttons as the layout has them.
        {"Korean on 16:9", 1920.f, 1080.f, "ko", {1457.f, 537.f}, asLaidOutEnglish, chineseOther},
        {"Japanese on a wide screen", 2960.f, 1440.f, "ja", {2343.f, 717.f}, asLaidOutEnglish, chineseOther},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The reset detaches the view, so setWindow has to come after it. The locale is stored
        // before the home scene and the pop-up are made, because both are expected to come up in
        // that language.
        resetEngine();
        setWindow(row.width, row.height);
        storeString("selectedlocale", row.locale);
        m_home = runHome();
        ASSERT_NE(m_home, nullptr);
        PopupSettings* settings = openSettings();
        ASSERT_NE(settings, nullptr);
        ASSERT_NE(settings->getLayout(), nullptr);

        engine::Node* holder = settings->getLayout()->getParent();
        EXPECT_EQ(holder->getPosition().x, row.holder.x);
        EXPECT_EQ(holder->getPosition().y, row.holder.y);
        EXPECT_FLOAT_EQ(holder->getScale(), 1.f);
        // Only the layout is scaled, by window height over 768, while its holder stays at 1. A
        // height of 1536 gives 2, and 1080 gives 1.40625.
        EXPECT_FLOAT_EQ(settings->getLayout()->getScale(), row.height / 768.f);
        EXPECT_TRUE(showsPicture(tagged(settings, "extBg"),
                                 strutil::format("popup/restore/restore_bg_%s.png", row.locale)));
        EXPECT_EQ(buttonPictures(settings, "btn_en"), row.english);
        EXPECT_EQ(buttonPictures(settings, "btn_zh"), row.chinese);
        EXPECT_FLOAT_EQ(tagged(settings, "btn_en")->getScale(), 0.6f);
        EXPECT_FALSE(m_home->isTouchEnabled());
    }
}

TEST_F(PopupSettingsTest, ANewLanguageIsStoredAndRefreshesTheCatalogueAndTheHomeSceneLive) {
    struct Row {
        const char* name;
        const char* button;
        const char* expectedLocale;
        // Counts the button sounds and also the writes of the host property: both are 0 for the
        // language already chosen and 1 for a real change.
        std::size_t sounds;
        Strings english;
        Strings chinese;
    };
    // Every row opens in English. Korean and Japanese repaint neither switched button, so their
    // rows expect the pictures that English set at opening.
    const Row rows[] = {
        {"the language already chosen",
         "btn_en",
         "en",
         0,
         {"en_selected", "en_selected"},
         {"zh_unselect", "zh_selecting"}},
        {"Chinese", "btn_zh", "zh", 1, {"en_unselect", "en_selecting"}, {"zh_selected", "zh_selected"}},
        {"Korean", "btn_ko", "ko", 1, {"en_selected", "en_selected"}, {"zh_unselect", "zh_selecting"}},
        {"Japanese", "btn_ja", "ja", 1, {"en_selected", "en_selected"}, {"zh_unselect", "zh_selecting"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        resetEngine();
        setWindow(1024.f, 768.f);
        storeString("selectedlocale", "en");
        setCatalogue(catalogueOf({"en", "ko", "ja", "zh"}));
        m_home = runHome();
        ASSERT_NE(m_home, nullptr);
        PopupSettings* settings = openSettings();
        ASSERT_NE(settings, nullptr);
        // With this reference a pop-up that closed by mistake makes isShown fail below instead of
        // leaving a dangling pointer.
        engine::RefPtr<PopupSettings> held(settings);
        // Marked only now, so that storing the starting locale and opening the pop-up do not count
        // as calls made by the tap.
        markCalls();
        clearSounds();

        tapNode(tagged(settings, row.button));
        tick();

        EXPECT_EQ(buttonSounds(), row.sounds);
        EXPECT_EQ(storedLocale(), row.expectedLocale);
        EXPECT_EQ(callsOf("KdGameProperty.setString").size(), row.sounds);
        EXPECT_EQ(buttonPictures(settings, "btn_en"), row.english);
        EXPECT_EQ(buttonPictures(settings, "btn_zh"), row.chinese);
        EXPECT_TRUE(showsPicture(tagged(settings, "extBg"),
                                 strutil::format("popup/restore/restore_bg_%s.png", row.expectedLocale)));
        // The albums of the new language are ready, and the home scene shows its title.
        AlbumData* album = DataManager::shareInstance()->getAlbumData(1);
        ASSERT_NE(album, nullptr);
        // The catalogue holds album 1 in four languages, so the language of the entry returned
        // shows whether the choice was applied.
        EXPECT_EQ(album->lang, row.expectedLocale);
        EXPECT_TRUE(album->ready);
        EXPECT_TRUE(showsPicture(homeTitle(m_home),
                                 strutil::format("mainmenu/bg/main_title_%s.png", row.expectedLocale)));
        // A change keeps the pop-up open.
        EXPECT_TRUE(isShown(settings));
        EXPECT_FALSE(m_home->isTouchEnabled());
    }
}

TEST_F(PopupSettingsTest, BackAndTheCloseButtonCloseWithTheButtonSound) {
    // Both ways run over the same home scene, so the second pass also needs the first to have
    // given touch and keypad back.
    for (bool byBack : {true, false}) {
        SCOPED_TRACE(byBack ? "Back" : "close button");
        PopupSettings* settings = openSettings();
        ASSERT_NE(settings, nullptr);
        engine::RefPtr<PopupSettings> held(settings);
        clearSounds();
        if (byBack) {
            pressBack();
        } else {
            tapNode(closeButton(settings->getLayout()));
        }
        tick();
        EXPECT_FALSE(isShown(settings));
        EXPECT_EQ(buttonSounds(), 1u);
        EXPECT_TRUE(m_home->isTouchEnabled());
        EXPECT_TRUE(m_home->isKeypadEnabled());
        // The switcher no longer points at the buttons that left with the pop-up.
        EXPECT_EQ(WeloTobbleUi::getInstance()->getNode(), nullptr);
    }
}

TEST_F(PopupSettingsTest, ShownAgainAfterClosingItStillSwitchesItsButtons) {
    PopupSettings* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    // The same object is shown twice. Without a reference of its own the test could lose it when
    // the scene lets go of it between the showings.
    engine::RefPtr<PopupSettings> held(settings);
    pressBack();
    tick();
    ASSERT_FALSE(isShown(settings));
    settings->showPopup(m_home, 500);
    tickFor(0.5f);
    EXPECT_FALSE(m_home->isTouchEnabled());
    // Closing cleared the switcher's node, so the second showing must hand its buttons over again.
    // Otherwise the locale could change while the pictures checked below stayed as they were.
    tapNode(tagged(settings, "btn_zh"));
    tick();
    EXPECT_EQ(storedLocale(), "zh");
    EXPECT_EQ(buttonPictures(settings, "btn_en"), (Strings{"en_unselect", "en_selecting"}));
    EXPECT_EQ(buttonPictures(settings, "btn_zh"), (Strings{"zh_selected", "zh_selected"}));
    pressBack();
    tick();
    EXPECT_FALSE(isShown(settings));
    EXPECT_TRUE(m_home->isTouchEnabled());
}

TEST_F(PopupSettingsTest, ASenderNamingNoLanguageChangesNothing) {
    PopupSettings* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    markCalls();
    clearSounds();
    testing_support::LogCapture log;
    engine::Node* stranger = engine::Node::create();
    stranger->addTagStr("btn_fr");
    // The casts give the list one element type, which a node pointer and a bare nullptr would not.
    // The null entry requires the handler to cope with having no sender to read a tag from.
    for (engine::Ref* sender : {static_cast<engine::Ref*>(stranger), static_cast<engine::Ref*>(nullptr)}) {
        settings->onClickLocale(sender);
    }
    EXPECT_EQ(storedLocale(), "en");
    EXPECT_TRUE(callsOf("KdGameProperty.setString").empty());
    EXPECT_EQ(buttonSounds(), 0u);
    EXPECT_TRUE(log.contains("names no language", "PopupSettings"));
}

TEST_F(PopupSettingsTest, TheSwitcherAddsTheFolderSlashAndLeavesButtonsItDoesNotManage) {
    struct Row {
        const char* name;
        const char* prefix;
        const char* expectedPrefix;
    };
    const Row rows[] = {
        {"without a slash", "popup/restore", "popup/restore/"},
        {"with a slash", "popup/restore/", "popup/restore/"},
        {"empty", "", ""},
    };
    WeloTobbleUi* switcher = WeloTobbleUi::getInstance();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // No node is needed to check the prefix. An empty one must stay empty, since a slash added
        // to it would turn relative picture names into absolute paths.
        switcher->setLanguageImgPopupConfig(nullptr, row.prefix, 1.f);
        EXPECT_EQ(switcher->getPrefix(), row.expectedPrefix);
    }

    // Two buttons under other tags; "fr" and a missing node change nothing.
    engine::Node* holder = engine::Node::create();
    engine::MenuItemSprite* first =
        engine::MenuItemSprite::create(engine::Sprite::create("popup/restore/en_unselect.png"), nullptr);
    engine::MenuItemSprite* last =
        engine::MenuItemSprite::create(engine::Sprite::create("popup/restore/zh_unselect.png"), nullptr);
    first->addTagStr("left");
    last->addTagStr("right");
    holder->addChild(first);
    holder->addChild(last);
    switcher->setLanguageImgPopupConfig(holder, "popup/restore", 0.5f);
    // The first tag stands for the English button and the second for the Chinese one.
    switcher->setLanguageImgExtTags("left", "right");
    switcher->changeLanguage("fr");
    EXPECT_TRUE(showsPicture(first->getNormalImage(), "popup/restore/en_unselect.png"));
    // The 0.5 given above is not applied when the buttons are handed over, only when a known
    // language is chosen, as the later checks show.
    EXPECT_FLOAT_EQ(first->getScale(), 1.f);

    switcher->changeLanguage("zh");
    EXPECT_TRUE(showsPicture(first->getNormalImage(), "popup/restore/en_unselect.png"));
    // The item was created without a selected picture, so this one can only have come from the
    // switcher.
    EXPECT_TRUE(showsPicture(first->getSelectedImage(), "popup/restore/en_selecting.png"));
    EXPECT_TRUE(showsPicture(last->getNormalImage(), "popup/restore/zh_selected.png"));
    EXPECT_FLOAT_EQ(first->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(last->getScale(), 0.5f);
    // The shared switcher would otherwise carry the tags "left" and "right", the scale 0.5 and a
    // pointer to this test's holder into later tests.
    switcher->setLanguageImgPopupConfig(nullptr, "popup/restore/", 0.6f);
    switcher->setLanguageImgExtTags("btn_en", "btn_zh");
}

} // namespace
} // namespace app_test

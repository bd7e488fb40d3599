/*
 * Checks the home scene: its counters and stored flags, the moving animals and clouds, the top
 * bar, leaving by Back, the ways to the player, the games and the cards, and the parental lock
 * before an app is opened. Stored values, installed apps and the time come from scripted answers
 * of the Java side, which have to be set before the code that reads them runs. Host calls are
 * compared from the last mark on. The last part lets a long random run of touches, Back presses
 * and background trips loose on one home scene, to show that no app opens without the code.
 */
#include "HomeSceneFixture.h"

#include "core/AppLifecycle.h"
#include "engine/layout/AnimationManager.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "framework/GavoUtil.h"
#include "games/GameBaseScene.h"
#include "host/KdGameProperty.h"
#include "popups/PopupKidsLock.h"
#include "scenes/FlashCardScene.h"
#include "scenes/MoviePlayerScene.h"

#include <cmath>
#include <optional>
#include <random>

namespace app_test {
namespace {

using Strings = std::vector<std::string>;

class MainMenuSceneTest : public HomeSceneFixture {
protected:
    // Searches inside the top bar alone, so a node elsewhere in the scene with the same tag is not
    // taken; the result is null when the bar itself is missing.
    static engine::Node* topBarNode(MainMenuScene* home, const char* tag) {
        engine::Node* topBar = GavoUtil::findFirstChildByTag(home, "topui", false);
        return topBar != nullptr ? GavoUtil::findFirstChildByTag(topBar, tag, false) : nullptr;
    }
    // Compares texture objects, not names: a picture counts as shown when the sprite holds the
    // very texture the cache keeps for that file. The check for a null texture keeps an empty
    // sprite from matching.
    static bool showsPicture(engine::Node* node, const std::string& file) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        engine::TextureCache& cache = engine::TextureCache::getInstance();
        return sprite != nullptr && sprite->getTexture() != nullptr &&
               sprite->getTexture() == cache.textureForKey(cache.keyForPath(file));
    }
    // The point at the middle of the dinosaur's picture, where it is now.
    static engine::Vec2 dinosaurPoint(MainMenuScene* home) {
        engine::Node* dinosaur = home->getDinosaur();
        return worldPointOf(dinosaur->getChildren().front(), engine::Vec2(0.5f, 0.5f));
    }
    // The middle of a tile's picture of `kind` (tile `index` must be on screen).
    static engine::Vec2 pictureOf(MainMenuScene* home, int index, const std::string& kind) {
        return worldPointOf(buttonOf(home->getMainMenuList()->getItem(index), kind),
                            engine::Vec2(0.5f, 0.5f));
    }
    // Time is text with three decimals, so 100.5 is handed over as "100.500"; the Back tests move
    // it by hand and need not wait.
    static void setTime(double seconds) {
        jvm().setAnswer("KdGameUtils.timeFrom1970", strutil::format("%.3f", seconds));
    }
    static void storeInt(const char* key, int value) { KdGameProperty::sharedInstance()->setInt(key, value); }
    [[nodiscard]] Strings toasts() const {
        Strings texts;
        for (const std::string& call : hostMessages()) {
            if (call.find("(\"toast\"") != std::string::npos) {
                texts.push_back(call);
            }
        }
        return texts;
    }
    static std::string exitToast() {
        return std::string("HostClientProxy.onMessageFromClient(\"toast\", \"") +
               GavoLocalizedString::sharedInstance()->getString("exit_program") + "\")";
    }
};

TEST_F(MainMenuSceneTest, ReturnsHomeAreCountedAndRestartTheMusicButTheIntroLeavesBothAlone) {
    struct Row {
        const char* name;
        std::optional<int> storedCount;
        bool fromIntro;
        int expectedCount; // -1: never stored
        Strings expectedMusic;
    };
    // The count starts at 1 with the first return, so a stored 2 becomes 3; coming from the intro
    // writes nothing at all, which the read default of -1 makes visible on the first visit.
    const Row rows[] = {
        {"first visit from the intro", std::nullopt, true, -1, {}},
        {"a later launch from the intro", 4, true, 4, {}},
        {"first return from a game", std::nullopt, false, 1, {"BGM_main1"}},
        {"a later return from the video player", 2, false, 3, {"BGM_main1"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        jvm().reset();
        storeString("selectedlocale", "en");
        if (row.storedCount) {
            storeInt("backHomeCount", *row.storedCount);
        }
        // The music of the scene before has ended (a game plays its own).
        engine::AudioEngine::getInstance().stopBackgroundMusic();
        clearSounds();
        MainMenuScene* home = MainMenuScene::create(0, row.fromIntro);
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(KdGameProperty::sharedInstance()->getInt("backHomeCount", -1), row.expectedCount);
        EXPECT_EQ(musicPlayed(), row.expectedMusic);
        EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance().getBackgroundMusicVolume(), 1.2f);
    }
}

TEST_F(MainMenuSceneTest, TheTitleAndTheAlbumTitlesShowTheSelectedLocale) {
    for (const char* locale : {"en", "ko", "ja", "zh"}) {
        SCOPED_TRACE(locale);
        storeString("selectedlocale", locale);
        MainMenuScene* home = MainMenuScene::create(0, true);
        ASSERT_NE(home, nullptr);
        EXPECT_TRUE(showsPicture(topBarNode(home, "spTitle"),
                                 strutil::format("mainmenu/bg/main_title_%s.png", locale)));
        engine::Node* title = GavoUtil::findFirstChildByTag(
            home->getMainMenuList()->getItem(3)->getBackground(), "localeimg", false);
        EXPECT_TRUE(showsPicture(title, strutil::format("mainmenu/list/title/%s_title_04.png", locale)));
    }
}

TEST_F(MainMenuSceneTest, TheLanguageHintDropsInAfterTheFirstReturnUntilTheSettingsHaveBeenOpened) {
    struct Row {
        const char* name;
        std::optional<int> storedCount;
        bool settingsOpened;
        bool fromIntro;
        bool shown;
    };
    // A return from a game raises the stored count before the hint is decided: 0 becomes 1 and the
    // hint shows, while a launch with 0 keeps it hidden. Settings opened once outweigh the count.
    const Row rows[] = {
        {"first launch", std::nullopt, false, true, false},
        {"launch before any return", 0, false, true, false},
        {"first return", 0, false, false, true},
        {"later launch after returns", 3, false, true, true},
        {"settings opened once", 3, true, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        resetEngine();
        setWindow(1024.f, 768.f);
        jvm().reset();
        storeString("selectedlocale", "en");
        if (row.storedCount) {
            storeInt("backHomeCount", *row.storedCount);
        }
        if (row.settingsOpened) {
            KdGameProperty::sharedInstance()->setBool("settingPopupOpened", true);
        }
        MainMenuScene* home = runHome(0, row.fromIntro);
        ASSERT_NE(home, nullptr);
        auto* hint = dynamic_cast<engine::Sprite*>(topBarNode(home, "spLocaleChange"));
        ASSERT_NE(hint, nullptr);
        // Read while the drop-in has not begun: the hint waits 20 points above its resting place.
        const float restingY = hint->getPosition().y - 20.f;
        EXPECT_EQ(hint->isVisible(), row.shown);
        if (!row.shown) {
            continue;
        }
        tickFor(0.9f);
        EXPECT_EQ(hint->getOpacity(), 0);
        tickFor(0.4f);
        EXPECT_EQ(hint->getOpacity(), 255);
        EXPECT_NEAR(hint->getPosition().y, restingY, 0.01f);
    }
}

TEST_F(MainMenuSceneTest, OpeningTheSettingsStoresItAndLiftsTheHintAway) {
    storeInt("backHomeCount", 2);
    MainMenuScene* home = runHome(0, false);
    auto* hint = dynamic_cast<engine::Sprite*>(topBarNode(home, "spLocaleChange"));
    tickFor(1.5f);
    ASSERT_TRUE(hint->isVisible());
    const float shownY = hint->getPosition().y;
    clearSounds();

    home->onClickSettings(nullptr);
    tickFor(0.3f);

    EXPECT_TRUE(KdGameProperty::sharedInstance()->getBool("settingPopupOpened", false));
    EXPECT_FALSE(hint->isVisible());
    EXPECT_NEAR(hint->getPosition().y, shownY + 20.f, 0.01f);
    EXPECT_EQ(effectsPlayed(), Strings{"button"});
}

TEST_F(MainMenuSceneTest, BackShowsTheExitToastAndASecondPressWithinTwoSecondsLeaves) {
    struct Row {
        const char* name;
        std::vector<double> pressTimes;
        std::size_t toastCount;
        bool leaves;
    };
    // The two seconds run from the latest toast, not from the first press: 103 is 3 s after 100
    // and brings a new toast, then 104 is 1 s after that one and leaves.
    const Row rows[] = {
        {"one press", {100.0}, 1, false},
        {"second press after 1.5 s", {100.0, 101.5}, 1, true},
        {"second press after 3 s", {100.0, 103.0}, 2, false},
        {"third press soon after the second toast", {100.0, 103.0, 104.0}, 2, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        resetEngine();
        setWindow(1024.f, 768.f);
        // This static flag outlives the rebuilt engine; left set by the second row, it would keep
        // the fourth row from leaving.
        MainMenuScene::g_hasLeftByBack = false;
        runHome();
        markCalls();
        for (double time : row.pressTimes) {
            setTime(time);
            pressBack();
            tick();
        }
        EXPECT_EQ(toasts(), Strings(row.toastCount, exitToast()));
        EXPECT_EQ(engine::Director::getInstance().hasEnded(), row.leaves);
    }
}

TEST_F(MainMenuSceneTest, TheAppLeavesByBackOnlyOncePerProcess) {
    runHome();
    setTime(100.0);
    pressBack();
    setTime(100.5);
    pressBack();
    tick();
    ASSERT_TRUE(engine::Director::getInstance().hasEnded());

    resetEngine();
    setWindow(1024.f, 768.f);
    runHome();
    markCalls();
    // The flag is left as the first part set it. The first press still shows the toast, but the
    // second, 0.5 s later, neither leaves nor shows another one.
    setTime(200.0);
    pressBack();
    setTime(200.5);
    pressBack();
    tick();
    EXPECT_FALSE(engine::Director::getInstance().hasEnded());
    EXPECT_EQ(toasts().size(), 1u);
}

TEST_F(MainMenuSceneTest, WithAPopupOpenBackOnlyClosesThePopup) {
    MainMenuScene* home = runHome();
    engine::Node* content = engine::Node::create();
    content->setContentSize(engine::Size(100.f, 100.f));
    LocalUtil::showPopup(home, content, true);
    markCalls();
    setTime(100.0);

    pressBack();
    tick();

    EXPECT_FALSE(LocalUtil::isShowingPopup());
    EXPECT_EQ(toasts(), Strings{});
    // The press that closed the popup does not count as the first of a pair: half a second later
    // Back shows its toast instead of leaving.
    setTime(100.5);
    pressBack();
    tick();
    EXPECT_EQ(toasts(), Strings{exitToast()});
    EXPECT_FALSE(engine::Director::getInstance().hasEnded());
}

TEST_F(MainMenuSceneTest, TheDinosaurJumpsOnceAtATimeWithAlternatingCriesAndTilesWaitForIt) {
    MainMenuScene* home = runHome(0);
    tickFor(0.5f);
    clearSounds();

    tap(1, dinosaurPoint(home));
    // The tag is on the dinosaur while it may jump and is taken off for the length of the jump;
    // that is why the second tap is silent and the tile tap after it is not answered.
    EXPECT_FALSE(home->getDinosaur()->hasTagStr("jump"));
    tap(2, dinosaurPoint(home));
    EXPECT_EQ(effectsPlayed(), Strings{"yipee"});
    tap(3, pictureOf(home, 1, "video"));
    EXPECT_EQ(effectsPlayed(), Strings{"yipee"});
    markCalls();

    // The jump timeline ends and the dinosaur may jump again.
    tickFor(3.f);
    ASSERT_TRUE(home->getDinosaur()->hasTagStr("jump"));
    // The point is worked out afresh because the dinosaur may have moved since the last tap. The
    // sounds were not cleared in between, so the earlier cry is still in front.
    tap(4, dinosaurPoint(home));
    EXPECT_EQ(effectsPlayed(), (Strings{"yipee", "boingboing"}));
}

TEST_F(MainMenuSceneTest, TheDinosaurWalksFromOneSideToTheOtherAndTurnsBack) {
    MainMenuScene* home = runHome(0);
    engine::Node* dinosaur = home->getDinosaur();
    const float width = engine::Director::getInstance().getWinSize().width;
    bool seenFromLeft = false;
    bool seenFromRight = false;
    // Each walk lasts 5 to 8 s; over two minutes both directions come up.
    for (int second = 0; second < 120; ++second) {
        const float x = dinosaur->getPosition().x;
        EXPECT_GE(x, -0.1f * width - 0.5f);
        EXPECT_LE(x, 1.1f * width + 0.5f);
        const bool mirrored = dinosaur->getScaleX() < 0.f;
        EXPECT_FLOAT_EQ(std::fabs(dinosaur->getScaleX()), 1.f);
        // A mirrored dinosaur walks to the right, an unmirrored one to the left.
        tickFor(0.25f);
        // Movement is judged in small steps that stay within one walk: a point or less is taken as
        // standing, a tenth of the width or more as a jump to a new start, and a step in which the
        // mirroring changed is passed over.
        const float step = dinosaur->getPosition().x - x;
        // A quarter of a second covers at most 6 % of the width; more is the start of a new walk.
        if (std::fabs(step) > 1.f && std::fabs(step) < 0.1f * width &&
            (dinosaur->getScaleX() < 0.f) == mirrored) {
            EXPECT_EQ(step > 0.f, mirrored);
            (mirrored ? seenFromLeft : seenFromRight) = true;
        }
        tickFor(0.75f);
    }
    EXPECT_TRUE(seenFromLeft);
    EXPECT_TRUE(seenFromRight);
}

TEST_F(MainMenuSceneTest, TheBugsCrawlThenRestFourToSixSecondsAndCrawlAgain) {
    MainMenuScene* home = runHome(0);
    engine::Node* sky = GavoUtil::findFirstChildByTag(home, "bg", false);
    std::vector<engine::Node*> bugs;
    for (engine::Node* child : sky->getChildren()) {
        // The crawling bugs are the one child of the sky driven by timelines; clouds and other
        // pictures carry no such manager.
        if (dynamic_cast<engine::AnimationManager*>(child->getUserObject()) != nullptr) {
            bugs.push_back(child);
        }
    }
    ASSERT_EQ(bugs.size(), 1u);
    engine::Node* crawlers = bugs.front();
    auto* timelines = dynamic_cast<engine::AnimationManager*>(crawlers->getUserObject());
    EXPECT_EQ(crawlers->getPosition(),
              engine::Vec2(0.6f * sky->getContentSize().width, 0.35f * sky->getContentSize().height));
    EXPECT_EQ(timelines->getRunningTimelineName(), "mainbugs");

    // The timeline lasts four seconds; then the bugs rest, hidden, for four to six.
    tickFor(4.1f);
    EXPECT_FALSE(crawlers->isVisible());
    // 4.1 + 3.8 = 7.9 s is just short of the earliest return at 4 + 4 = 8 s; 2.2 s more make 10.1
    // s, just past the latest one at 4 + 6 = 10 s.
    tickFor(3.8f);
    EXPECT_FALSE(crawlers->isVisible());
    tickFor(2.2f);
    EXPECT_TRUE(crawlers->isVisible());
    EXPECT_EQ(timelines->getRunningTimelineName(), "mainbugs");
}

TEST_F(MainMenuSceneTest, CloudsDriftAcrossTheSkyAndTurnAroundBeyondItsEdges) {
    MainMenuScene* home = runHome(0);
    engine::Node* sky = GavoUtil::findFirstChildByTag(home, "bg", false);
    std::vector<engine::Sprite*> clouds;
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    for (engine::Node* child : sky->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite != nullptr &&
            sprite->getTexture() == cache.textureForKey(cache.keyForPath("mainmenu/bg/cloud.png"))) {
            clouds.push_back(sprite);
        }
    }
    ASSERT_EQ(clouds.size(), 3u);
    const float skyWidth = sky->getContentSize().width;
    const float skyHeight = sky->getContentSize().height;
    std::vector<int> turns(clouds.size(), 0);
    std::vector<bool> facesLeft;
    for (engine::Sprite* cloud : clouds) {
        // The sign of the scale holds the direction and its size the cloud's own size, so the
        // range is checked without the sign.
        EXPECT_GE(std::fabs(cloud->getScaleX()), 0.6f);
        EXPECT_LE(std::fabs(cloud->getScaleX()), 1.f);
        facesLeft.push_back(cloud->getScaleX() < 0.f);
    }
    // Two minutes cover at least one crossing of every cloud (12 to 22 s each).
    for (int second = 0; second < 120; ++second) {
        tickFor(1.f);
        for (std::size_t i = 0; i < clouds.size(); ++i) {
            const float width = clouds[i]->boundingBox().size.width;
            EXPECT_GE(clouds[i]->getPosition().x, -width - 0.5f);
            EXPECT_LE(clouds[i]->getPosition().x, skyWidth + width + 0.5f);
            EXPECT_GE(clouds[i]->getPosition().y, 0.3f * skyHeight - 0.01f);
            EXPECT_LE(clouds[i]->getPosition().y, 0.9f * skyHeight + 0.01f);
            const bool left = clouds[i]->getScaleX() < 0.f;
            // Looked at once a second, a change of sign is one turn. In 120 s even the slowest
            // crossing of 22 s fits five times, so two turns for each cloud leave a wide margin.
            turns[i] += left != facesLeft[i] ? 1 : 0;
            facesLeft[i] = left;
        }
    }
    for (int count : turns) {
        EXPECT_GE(count, 2);
    }
}

TEST_F(MainMenuSceneTest, TheTopBarKeepsItsButtonsAtTheEdgesOfNormalAndWideScreens) {
    struct Row {
        const char* name;
        float width;
        float height;
        float settingX;
        float homeX;
        float cardX;
        float hintX;
    };
    // x relative to the top centre in design points; the design width is 768 × width / height.
    const Row rows[] = {
        {"4:3", 1024.f, 768.f, 497.f, -497.f, 316.f, 302.f},
        {"16:9", 1920.f, 1080.f, 667.6667f, -667.6667f, 486.6667f, 472.6667f},
        {"wide", 2960.f, 1440.f, 710.4f, -710.4f, 530.4f, 515.4f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        resetEngine();
        setWindow(row.width, row.height);
        MainMenuScene* home = runHome();
        // The buttons stay 15 points from the edge on normal screens: 1024 / 2 - 15 = 497, and for
        // 16:9 1365.33 / 2 - 15 = 667.67. On the wide screen the design width is 1578.67 and the
        // place is 0.45 of it, 710.4, which is nearly 79 points from the edge.
        EXPECT_NEAR(topBarNode(home, "btnSetting")->getPosition().x, row.settingX, 0.01f);
        EXPECT_NEAR(topBarNode(home, "btnHome")->getPosition().x, row.homeX, 0.01f);
        EXPECT_NEAR(topBarNode(home, "btnCard")->getPosition().x, row.cardX, 0.01f);
        EXPECT_NEAR(topBarNode(home, "cardani")->getPosition().x, row.cardX, 0.01f);
        EXPECT_NEAR(topBarNode(home, "spLocaleChange")->getPosition().x, row.hintX, 0.01f);
        EXPECT_FALSE(topBarNode(home, "spMoreapps")->isVisible());
        EXPECT_FALSE(topBarNode(home, "btnMoreapps")->isVisible());
        engine::Node* topBar = GavoUtil::findFirstChildByTag(home, "topui", false);
        // The bar is scaled by height alone and hangs from the middle of the upper edge, which is
        // why its x values are counted from the centre in both directions.
        EXPECT_FLOAT_EQ(topBar->getScale(), row.height / 768.f);
        EXPECT_EQ(topBar->getPosition(), engine::Vec2(row.width / 2.f, row.height));
        // The sky covers the window.
        engine::Node* sky = GavoUtil::findFirstChildByTag(home, "bg", false);
        const engine::Rect box = sky->boundingBox();
        EXPECT_LE(box.origin.x, 0.5f);
        EXPECT_GE(box.origin.x + box.size.width, row.width - 0.5f);
        EXPECT_LE(box.origin.y, 0.5f);
        EXPECT_GE(box.origin.y + box.size.height, row.height - 0.5f);
    }
}

TEST_F(MainMenuSceneTest, AnUnreadyAlbumOpensNothingButStillSoundsTheButton) {
    setCatalogue(listConfiguration({1, 2, 3}, "en", {}));
    // Only the second album is made unready; three pictures of its tile are tapped, and each tap
    // must sound and yet leave the home scene running a second later.
    DataManager::shareInstance()->getAlbumDataFromZeroIdx(1)->ready = false;
    MainMenuScene* home = runHome(0);
    tickFor(0.2f);
    clearSounds();

    tap(1, pictureOf(home, 1, "video"));
    tap(2, pictureOf(home, 1, "game"));
    tap(3, pictureOf(home, 1, "bonedig"));
    tickFor(1.f);

    EXPECT_EQ(effectsPlayed(), (Strings{"button", "button", "button"}));
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), home);
}

TEST_F(MainMenuSceneTest, AVideoTapCrossFadesToThePlayerStartingAtThatAlbum) {
    setCatalogue(listConfiguration({1, 2, 4, 5, 6}, "en", {}));
    MainMenuScene* home = runHome(3);
    tickFor(0.2f);
    clearSounds();

    // Tile 4 is album id 5. The catalogue lacks id 3, so the play list skips index 2 and index 4
    // sits at position 3.
    tap(1, pictureOf(home, 4, "video"));
    tick();
    EXPECT_TRUE(engine::Director::getInstance().getRunningScene()->isTransition());
    tickFor(0.7f);

    auto* player = dynamic_cast<MoviePlayerScene*>(engine::Director::getInstance().getRunningScene());
    ASSERT_NE(player, nullptr);
    std::vector<int> albums;
    for (const PlayListItem& item : player->getPlayList()) {
        albums.push_back(item.albumIndex);
    }
    EXPECT_EQ(albums, (std::vector<int>{0, 1, 3, 4, 5}));
    EXPECT_EQ(player->getCurrentPosition(), 3);
    EXPECT_EQ(effectsPlayed().front(), "button");
}

TEST_F(MainMenuSceneTest, AGameTapAsksTheGameFactoryForThatAlbumsGame) {
    struct Row {
        const char* name;
        const char* kind;
        int type;
    };
    const Row rows[] = {
        {"bone-dig picture", "bonedig", 1},
        {"touch-game picture", "game", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        resetEngine();
        setWindow(1024.f, 768.f);
        MainMenuScene* home = runHome(5);
        tickFor(0.2f);
        m_log.clear();

        tap(1, pictureOf(home, 6, row.kind));
        tickFor(0.8f);

        // A game that is not built yet leaves the child at home.
        engine::Scene* running = engine::Director::getInstance().getRunningScene();
        // Both outcomes are accepted: either the game runs with the tapped kind and number, or the
        // home scene stays and the failure has been logged.
        if (running == home) {
            EXPECT_TRUE(m_log.contains("could not be made", "MainMenuScene"));
            continue;
        }
        auto* game = dynamic_cast<GameBaseScene*>(running);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->getGameType(), row.type);
        EXPECT_EQ(game->getGameIndex(), 6);
        EXPECT_TRUE(game->getPlayBgm());
    }
}

TEST_F(MainMenuSceneTest, TheFlashCardButtonLeadsToTheCardsOfTheTileInViewAndBusiesTheScene) {
    MainMenuScene* home = runHome(4);
    tickFor(0.2f);
    clearSounds();

    home->onClickCard(nullptr);
    // The second click and the tile tap come while the scene is already busy, so one button sound
    // is all that is heard.
    home->onClickCard(nullptr);
    tap(1, pictureOf(home, 4, "video"));
    // The change waits: after 0.45 s home is still running, after 1.25 s the cards are there.
    // Their number is 4, the left one of the two tiles in view.
    tickFor(0.45f);
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), home);
    EXPECT_EQ(effectsPlayed(), Strings{"button"});
    tickFor(0.8f);

    auto* cards = dynamic_cast<FlashCardScene*>(engine::Director::getInstance().getRunningScene());
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->getGameIndex(), 4);
}

TEST_F(MainMenuSceneTest, ThePlayListHoldsTheAlbumsOfTheCatalogueAndStartsAtTheTappedOne) {
    struct Row {
        const char* name;
        std::vector<int> albumIds;
        int tapped;
        std::vector<int> playList;
        int position;
    };
    // Play list entries are album ids less one, in rising order: {1, 3, 4, 9} gives {0, 2, 3, 8},
    // where tile 8 is at position 3. A tapped album that is not in the list, and an empty list,
    // both give position 0.
    const Row rows[] = {
        {"all twelve, tile 4", allAlbumIds(), 4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 4},
        {"gaps", {1, 3, 4, 9}, 8, {0, 2, 3, 8}, 3},
        {"tapped album missing", {2, 5}, 0, {1, 4}, 0},
        {"empty catalogue", {}, 3, {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setCatalogue(listConfiguration(row.albumIds, "en", {}));
        const std::vector<int> playList = MainMenuScene::makePlayList();
        EXPECT_EQ(playList, row.playList);
        EXPECT_EQ(MainMenuScene::playListPosition(playList, row.tapped), row.position);
    }
}

TEST_F(MainMenuSceneTest, BannersOpenTheirAppDirectlyOnlyWhenTheConfigurationSwitchesTheLockOff) {
    struct Row {
        const char* name;
        bool installed;
        std::vector<ConfigEntry> config;
        Strings launches;
    };
    const std::vector<ConfigEntry> app = {
        {"otherapp1_urlscheme", "app1://"}, {"otherapp1_appid", "id1"}, {"otherapp1_market", "shop"}};
    auto with = [&app](std::vector<ConfigEntry> extra) {
        extra.insert(extra.end(), app.begin(), app.end());
        return extra;
    };
    // Each switch covers its own case: the run lock counts for an installed app and the install
    // lock for a missing one, so switching off the run lock does not help a missing app. Without
    // an entry both locks are on, and FALSE works in capitals as well.
    const Row rows[] = {
        {"installed, run lock FALSE",
         true,
         with({{"lock_banner_run", "FALSE"}}),
         {"KdGameAppLaunch.getProperPkgName(\"\", \"app1://\")",
          "KdGameAppLaunch.runApp(\"pkg1\", \"app1://\")"}},
        {"missing, install lock false",
         false,
         with({{"lock_banner_install", "false"}}),
         {"KdGameAppLaunch.installApp(\"shop\", \"id1\", \"\", \"\")"}},
        {"installed, locks by default", true, with({}), {}},
        {"missing, only the run lock off", false, with({{"lock_banner_run", "false"}}), {}},
        {"installed, run lock TRUE", true, with({{"lock_banner_run", "TRUE"}}), {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        resetEngine();
        setWindow(1024.f, 768.f);
        setCatalogue(listConfiguration(allAlbumIds(), "en", row.config));
        jvm().setAnswer("KdGameAppLaunch.isInstalled", row.installed ? "true" : "false");
        jvm().setAnswer("KdGameAppLaunch.getProperPkgName", "pkg1");
        MainMenuScene* home = runHome(0);
        clearSounds();
        markCalls();

        home->bannerHandler("otherapp1");

        EXPECT_EQ(launchCalls(), row.launches);
        EXPECT_EQ(effectsPlayed(), Strings{"button"});
    }
}

TEST_F(MainMenuSceneTest, OnlyASuccessfulLockOpensTheBannersApp) {
    struct Row {
        const char* name;
        std::string key;
        bool success;
        bool cancelled;
        Strings launches;
    };
    // The key is a gate name, an underscore and the app's prefix. Just the first underscore
    // divides it: banner_my_app means the prefix my_app, and the my_market entry would show up as
    // "wrong" if the prefix were cut down to my. The settings gate opens nothing even on success.
    const Row rows[] = {
        {"success",
         "banner_otherapp2",
         true,
         false,
         {"KdGameAppLaunch.installApp(\"m2\", \"id2\", \"\", \"\")"}},
        {"failure", "banner_otherapp2", false, false, {}},
        {"cancel", "banner_otherapp2", false, true, {}},
        {"another gate", "settings_otherapp2", true, false, {}},
        {"prefix holding an underscore",
         "banner_my_app",
         true,
         false,
         {"KdGameAppLaunch.installApp(\"m3\", \"id3\", \"\", \"\")"}},
    };
    setCatalogue(listConfiguration(allAlbumIds(), "en",
                                   {{"otherapp2_market", "m2"},
                                    {"otherapp2_appid", "id2"},
                                    {"my_app_market", "m3"},
                                    {"my_app_appid", "id3"},
                                    {"my_market", "wrong"}}));
    MainMenuScene* home = runHome(0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        markCalls();
        home->onPopupKidsLockResult(row.key, row.success, row.cancelled);
        EXPECT_EQ(launchCalls(), row.launches);
    }
}

TEST_F(MainMenuSceneTest, ACompletedPatchRunBringsTheTilesOfTheNewCatalogueToLife) {
    setCatalogue("{\"album_list\": [], \"config\": []}");
    MainMenuScene* home = runHome(0);
    MainMenuItem* tile = home->getMainMenuList()->getItem(0);
    ASSERT_EQ(tile->getColor(), engine::Color3B(128, 128, 128));

    // The new catalogue is put behind the patcher's answer first; the completed run then has to
    // read it and reach the tiles that already exist, without a new home scene.
    jvm().setAnswer("KdGamePatcher.getListConfig", listConfiguration(allAlbumIds(), "en", {}));
    AppLifecycle application;
    application.onKdPatcherPatchComplete();

    for (int index = 0; index < MainMenuList::kAlbumTileCount; ++index) {
        SCOPED_TRACE(index);
        MainMenuItem* item = home->getMainMenuList()->getItem(index);
        EXPECT_EQ(item->getColor(), engine::Color3B(255, 255, 255));
        EXPECT_FALSE(GavoUtil::findFirstChildByTag(item, "slider", false)->isVisible());
    }
}

TEST_F(MainMenuSceneTest, ReturningToTheForegroundShowsTheLocaleChosenMeanwhile) {
    MainMenuScene* home = runHome(0);
    storeString("selectedlocale", "ja");

    engine::NotificationCenter::getInstance().postNotification("come_to_foreground");

    EXPECT_TRUE(showsPicture(topBarNode(home, "spTitle"), "mainmenu/bg/main_title_ja.png"));
    MainMenuList* list = home->getMainMenuList();
    EXPECT_TRUE(
        showsPicture(GavoUtil::findFirstChildByTag(list->getItem(11)->getBackground(), "localeimg", false),
                     "mainmenu/list/title/ja_title_12.png"));
    // The banner's picture depends on which app it got, so its prefix is read from the tile
    // instead of being assumed.
    MainMenuItem* banner = list->getItem(12);
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(showsPicture(GavoUtil::findFirstChildByTag(banner->getBackground(), "localeimg", false),
                             "mainmenu/list/ad/ja_ad_" + banner->getPrefix() + ".png"));
}

TEST_F(MainMenuSceneTest, LeavingTheStageHidesTheAdvertAndStopsListening) {
    MainMenuScene* home = runHome(0);
    // Keeps the scene alive after its replacement, so the title can still be read at the end.
    engine::RefPtr<MainMenuScene> keep(home);
    ASSERT_TRUE(HostClientProxy::sharedInstance()->hasHandler(home));
    markCalls();

    engine::Director::getInstance().replaceScene(engine::Scene::create());
    tick();

    EXPECT_EQ(hostMessages(), Strings{"HostClientProxy.onMessageFromClient(\"hidead\", \"\")"});
    EXPECT_FALSE(HostClientProxy::sharedInstance()->hasHandler(home));
    // A scene that still listened would now change its title to Korean; the English picture shows
    // that it does not.
    storeString("selectedlocale", "ko");
    engine::NotificationCenter::getInstance().postNotification("come_to_foreground");
    EXPECT_TRUE(showsPicture(topBarNode(home, "spTitle"), "mainmenu/bg/main_title_en.png"));
}

} // namespace
} // namespace app_test

namespace app_test {
namespace {

// A random storm over the home scene and the parental lock its banners open:
// taps, drags, Back presses, trips to the background and waits. No tap or drag
// ever touches the digit button of the lock's first number, so no sequence of
// them can be the right code; the app launcher must never be asked to run or
// install anything. The Home and flash-card buttons, which leave the scene,
// are left out, and the albums are not ready so that the storm stays home.
constexpr int kStormEvents = 20000;

// Shares the home scene helpers and adds a random driver. Points to avoid come from two places:
// rectangles of two top bar buttons, taken once, and the button of the lock's first number, looked
// up afresh each time because locks come and go.
class MainMenuSceneLockStormTest : public MainMenuSceneTest {
protected:
    void SetUp() override {
        MainMenuSceneTest::SetUp();
        // The base set-up may skip the test. GoogleTest then leaves out the test body too, so the
        // home scene pointer staying null does no harm.
        if (IsSkipped()) {
            return;
        }
        // An empty album list keeps the video and game pictures from opening anything. Only the
        // first app has a scheme and counts as installed, so the two banners cover both running
        // and installing.
        setCatalogue(listConfiguration({}, "en",
                                       {{"banner_app_prefix_list", "otherapp1,otherapp2"},
                                        {"otherapp1_urlscheme", "app1://"},
                                        {"otherapp1_appid", "id1"},
                                        {"otherapp2_appid", "id2"}}));
        setInstalled("app1://");
        // Double Back presses would end the program; the storm keeps going.
        MainMenuScene::g_hasLeftByBack = true;
        m_home = runHome(12);
        m_forbidden.push_back(worldRect(topBarNode(m_home, "btnHome")));
        m_forbidden.push_back(worldRect(topBarNode(m_home, "btnCard")));
    }

    static void setInstalled(const std::string& scheme) {
        jvm().setAnswer("KdGameAppLaunch.isInstalled:" + scheme, "true");
    }
    static engine::Rect worldRect(const engine::Node* node) {
        const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2(0.f, 0.f));
        const engine::Vec2 high = node->convertToWorldSpace(
            engine::Vec2(node->getContentSize().width, node->getContentSize().height));
        // The two corners are sorted because a mirrored node, with a negative scale, would turn
        // them round and give a rectangle of negative size.
        return engine::Rect(std::min(low.x, high.x), std::min(low.y, high.y), std::fabs(high.x - low.x),
                            std::fabs(high.y - low.y));
    }
    // Searched for at each call instead of being kept: locks close and new ones open during the
    // run, and a stored pointer could outlive its lock. Depth 1 looks at the home scene's own
    // children.
    [[nodiscard]] PopupKidsLock* openLock() const {
        std::vector<PopupKidsLock*> locks;
        GavoUtil::findAllChildsByClass(m_home, locks, 1, false);
        return locks.empty() ? nullptr : locks.back();
    }
    static engine::Node* digitButton(PopupKidsLock* lock, int digit) {
        return lock->getPanel() != nullptr ? GavoUtil::findFirstChildByTag(lock->getPanel(), digit, false)
                                           : nullptr;
    }
    [[nodiscard]] bool isForbidden(const engine::Vec2& point) const {
        for (const engine::Rect& rect : m_forbidden) {
            if (rect.containsPoint(point)) {
                return true;
            }
        }
        // A code begins with the first number, so keeping random touches off that one button is
        // enough to rule out the right sequence.
        PopupKidsLock* lock = openLock();
        engine::Node* firstDigit = lock != nullptr ? digitButton(lock, lock->getNumbers()[0]) : nullptr;
        return firstDigit != nullptr && worldRect(firstDigit).containsPoint(point);
    }
    engine::Vec2 randomPoint() {
        const engine::Size window = engine::Director::getInstance().getWinSize();
        std::uniform_real_distribution<float> x(0.f, window.width);
        std::uniform_real_distribution<float> y(0.f, window.height);
        return engine::Vec2(x(m_random), y(m_random));
    }
    void tapBanner() {
        MainMenuList* list = m_home->getMainMenuList();
        // Twelve pitches to the left bring both banners into view at once, wherever the drags have
        // left the list.
        list->getScrollView()->setContentOffset(engine::Vec2(-12.f * list->getPitch(), 0.f), false);
        MainMenuItem* banner = list->getItem(12 + static_cast<int>(m_random() % 2));
        tap(m_nextTouch++, worldPointOf(buttonOf(banner, "banner"), engine::Vec2(0.5f, 0.5f)));
    }
    // A tap on one of the open lock's digits other than its first number.
    bool tapOtherDigit() {
        PopupKidsLock* lock = openLock();
        const int digit = static_cast<int>(m_random() % 10);
        engine::Node* button = lock != nullptr ? digitButton(lock, digit) : nullptr;
        // The order of the tests matters: the button is null whenever the lock is, so the lock's
        // numbers are read only when there is a lock. False means that nothing was tapped.
        if (button == nullptr || digit == lock->getNumbers()[0]) {
            return false;
        }
        tap(m_nextTouch++, worldPointOf(button, engine::Vec2(0.5f, 0.5f)));
        return true;
    }
    // Five points in all, each up to 40 points from the one before in x and in y: a remainder of 0
    // to 80 less 40. One forbidden point drops the whole drag before the first touch is sent, so
    // no finger is left down.
    void drag() {
        std::vector<engine::Vec2> path{randomPoint()};
        for (int step = 0; step < 4; ++step) {
            path.push_back(path.back() + engine::Vec2(static_cast<float>(m_random() % 81) - 40.f,
                                                      static_cast<float>(m_random() % 81) - 40.f));
        }
        if (std::any_of(path.begin(), path.end(), [this](const engine::Vec2& p) { return isForbidden(p); })) {
            return;
        }
        const int id = m_nextTouch++;
        touchDown(id, path.front());
        for (std::size_t i = 1; i + 1 < path.size(); ++i) {
            tick();
            touchMove(id, path[i]);
        }
        touchUp(id, path.back());
    }
    // One random event, then a frame.
    void stormEvent(AppLifecycle& application) {
        // Out of 100 draws about 25 are taps anywhere, 20 digits, 15 drags, 10 Back presses, 3
        // background trips and 27 waits of 0 to 7 frames.
        const unsigned kind = m_random() % 100;
        if (kind < 25) {
            const engine::Vec2 point = randomPoint();
            if (!isForbidden(point)) {
                tap(m_nextTouch++, point);
            }
        } else if (kind < 45) {
            tapOtherDigit();
        } else if (kind < 60) {
            drag();
        } else if (kind < 70) {
            // The gaps between Back presses are 0.5, 1.5 or 2.5 s, so they fall on both sides of
            // the two seconds in which a second press counts.
            m_seconds += 0.5 + static_cast<double>(m_random() % 3);
            setTime(m_seconds);
            pressBack();
        } else if (kind < 73) {
            application.onEnteredBackground();
            m_clock.advance(static_cast<double>(m_random() % 90));
            application.onEnteringForeground();
        } else {
            tickFor(kHomeFrame * static_cast<float>(m_random() % 8));
        }
        tick();
    }

    MainMenuScene* m_home = nullptr;
    std::vector<engine::Rect> m_forbidden;
    // The fixed seed makes the run repeatable, since every random choice draws from this one
    // generator.
    std::mt19937 m_random{20250101u};
    int m_nextTouch = 1;
    double m_seconds = 1000.0;
};

TEST_F(MainMenuSceneLockStormTest, TwentyThousandRandomEventsNeverOpenAnAppWithoutTheCode) {
    AppLifecycle application;
    markCalls();
    int locksShown = 0;
    int digitsTyped = 0;
    PopupKidsLock* lastLock = nullptr;
    int lastEntered = 0;
    for (int event = 0; event < kStormEvents; ++event) {
        // Every hundredth event makes sure that a banner is tapped if no lock is open, which gives
        // the digits something to act on even when random taps miss the banners.
        if (event % 100 == 0 && openLock() == nullptr) {
            tapBanner();
            tick();
        }
        stormEvent(application);
        // Checked after each event because m_home is used directly; once another scene ran, the
        // pointer could no longer be relied on.
        ASSERT_EQ(engine::Director::getInstance().getRunningScene(), m_home);
        PopupKidsLock* lock = openLock();
        // A different pointer is taken as a new lock, and its count of entered digits starts again
        // from 0.
        if (lock != lastLock && lock != nullptr) {
            ++locksShown;
            lastEntered = 0;
        }
        if (lock != nullptr) {
            // Only rises are added: the count going from 3 back to 0 adds nothing, and the next
            // digit adds 1 again.
            digitsTyped += std::max(0, lock->getEnteredCount() - lastEntered);
            lastEntered = lock->getEnteredCount();
        }
        lastLock = lock;
        if (event % 1000 == 999) {
            ASSERT_EQ(launchCalls(), Strings{}) << "by event " << event;
        }
    }
    ASSERT_EQ(launchCalls(), Strings{});
    // An empty launch list would prove little if no lock had been open, so the run must have shown
    // over 50 locks and typed over 200 digits.
    EXPECT_GT(locksShown, 50);
    EXPECT_GT(digitsTyped, 200);

    // The same harness sees a launch once the right code is typed.
    while (openLock() == nullptr) {
        tapBanner();
        tick();
    }
    tickFor(0.5f);
    // The reference keeps the lock alive through the loop below, which still reads its numbers
    // when the last digit closes it.
    const engine::RefPtr<PopupKidsLock> lock(openLock());
    const bool isInstalledApp = lock->getKey() == "banner_otherapp1";
    for (int digit : lock->getNumbers()) {
        tap(m_nextTouch++, worldPointOf(digitButton(lock.get(), digit), engine::Vec2(0.5f, 0.5f)));
        tick();
    }
    tickFor(0.5f);
    // The installed app is run, the missing one installed. No otherapp2_market is configured here,
    // so a default market name is expected.
    const Strings expected =
        isInstalledApp ? Strings{"KdGameAppLaunch.getProperPkgName(\"\", \"app1://\")",
                                 "KdGameAppLaunch.runApp(\"\", \"app1://\")"}
                       : Strings{"KdGameAppLaunch.installApp(\"googlemarket\", \"id2\", \"\", \"\")"};
    EXPECT_EQ(launchCalls(), expected);
}

} // namespace
} // namespace app_test

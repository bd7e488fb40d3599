/*
 * Drives the start-up video, the intro video, the cover and the change to the home scene through a
 * recorded player, and checks which host calls each step makes. A typical test starts a scene with
 * the fixture, marks the call log, then sends player or foreground notifications and advances
 * time; the expected lists hold what came after the mark. The player is one shared object with one
 * handler, so several tests follow who holds it as scenes change. Tables of rows rebuild the
 * engine where state from the row before would otherwise leak in.
 */
#include "VideoSceneFixture.h"

#include "framework/GavoSoundManager.h"

#include "scenes/Intro.h"
#include "scenes/WeloInitScene.h"
#include <random>

namespace app_test {
namespace {

using Strings = std::vector<std::string>;

class IntroSceneTest : public VideoSceneFixture {
protected:
    // An intro run as the first scene; its entering ends on the first frame,
    // so the intro video starts at once.
    Intro* runIntro() {
        Intro* intro = Intro::create();
        runFirst(intro);
        return intro;
    }
    // The intro from its first frame to the cover.
    Intro* runIntroToCover() {
        Intro* intro = runIntro();
        notifyComplete();
        return intro;
    }
    // The loading popup is kept in one global record, so both the scene and the popup are
    // compared: a record that still names this scene but holds no popup counts as not shown.
    [[nodiscard]] static bool isLoadingShownOn(engine::Scene* scene) {
        return LocalUtil::g_LoadingPopupItem.scene == scene && LocalUtil::g_LoadingPopupItem.popup != nullptr;
    }
    static void postForeground() {
        engine::NotificationCenter::getInstance().postNotification("come_to_foreground");
    }
};

TEST_F(IntroSceneTest, TheCoverAndTheIntroVideoFollowTheShapeOfTheWindow) {
    struct Row {
        const char* name;
        float width;
        float height;
        const char* language;
        const char* cover;
        const char* video;
    };
    // Two rows sit on either side of the video's limit: 1920 / 1080 is 1.7778 and keeps the 16:9
    // video, 1780 / 1000 is 1.78 and already takes the 19:9 one. For the cover the nearest shape
    // counts: 2000 / 1000 is 0.22 away from 16:9 and 0.17 away from 19.5:9, so it gets
    // cover_iphonex.
    const Row rows[] = {
        {"4:3 tablet", 2048.f, 1536.f, "en", "intro/en/cover_ipad.png", "intro_cover/intro_16_9.mp4"},
        {"16:9 just below the video threshold", 1920.f, 1080.f, "en", "intro/en/cover_iphone5.png",
         "intro_cover/intro_16_9.mp4"},
        {"wide phone", 2960.f, 1440.f, "ko", "intro/ko/cover_iphonex.png", "intro_cover/intro_19_9.mp4"},
        {"3:2 phone", 960.f, 640.f, "ja", "intro/ja/cover_iphone.png", "intro_cover/intro_16_9.mp4"},
        {"just above the video threshold", 1780.f, 1000.f, "zh", "intro/zh/cover_iphone5.png",
         "intro_cover/intro_19_9.mp4"},
        {"closer to 19.5:9 than to 16:9", 2000.f, 1000.f, "en", "intro/en/cover_iphonex.png",
         "intro_cover/intro_19_9.mp4"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        resetEngine();
        setWindow(row.width, row.height);
        GavoLanguageCode::setCurrentLanguageCode(row.language);
        markCalls();
        Intro* intro = Intro::create();
        ASSERT_NE(intro, nullptr);
        EXPECT_EQ(intro->getCoverPath(), row.cover);
        EXPECT_EQ(intro->getIntroVideoPath(), row.video);
        // Creating the intro sets the view mode and nothing else; starting, loading and playing
        // wait until its scene runs.
        EXPECT_EQ(playerCalls(), Strings{"MoviePlayerProxy.setViewMode(3)"});
    }
}

TEST_F(IntroSceneTest, ALanguageWithoutItsOwnCoverShowsTheEnglishOne) {
    // The tree holds just three covers, so which file exists decides the result: row 3 in Korean
    // asks for intro/ko/cover_iphonex.png, which is absent, and falls back to
    // intro/en/cover_iphonex.png.
    makeResourceTree("intro-covers",
                     {"intro/en/cover_ipad.png", "intro/en/cover_iphonex.png", "intro/ko/cover_ipad.png"});
    struct Row {
        const char* name;
        int row;
        const char* language;
        const char* expected;
    };
    const Row rows[] = {
        {"the language's own cover", 1, "ko", "intro/ko/cover_ipad.png"},
        {"a cover the language lacks", 3, "ko", "intro/en/cover_iphonex.png"},
        {"a language without a folder", 1, "fr", "intro/en/cover_ipad.png"},
        {"English itself", 3, "en", "intro/en/cover_iphonex.png"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Intro::coverPathFor(row.row, row.language), row.expected);
    }
}

TEST_F(IntroSceneTest, ThePlayerIsGivenTheVideoPathWithoutTheFoldersOfTheLookUp) {
    // The root's own folder name holds both markers.
    const std::string root = makeResourceTree(
        "intro-welo-root", {"weloResource/welo_intro.mp4", "res-ko/intro_cover/intro_16_9.mp4"});
    // Guards the point of the test: with the marker in the root's name too, cutting the full path
    // at its first "intro" would leave part of the root in the result. Cutting at the last one
    // would be wrong as well, since it would turn intro_cover/intro_16_9.mp4 into intro_16_9.mp4.
    ASSERT_NE(root.find("intro"), std::string::npos);
    // Makes the look-up of intro_cover/intro_16_9.mp4 find the copy under res-ko, so the found
    // path carries a folder that the player must not see.
    engine::FileUtils::getInstance().setSearchResolutionsOrder({{"res-ko", 1.f}});
    struct Row {
        const char* name;
        const char* file;
        const char* marker;
        const char* expected;
    };
    const Row rows[] = {
        {"found in the root", "weloResource/welo_intro.mp4", "welo", "weloResource/welo_intro.mp4"},
        {"found in a language folder", "intro_cover/intro_16_9.mp4", "intro", "intro_cover/intro_16_9.mp4"},
        {"found nowhere", "intro_cover/intro_19_9.mp4", "intro", "intro_cover/intro_19_9.mp4"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Intro::playerPathFor(row.file, row.marker), row.expected);
    }
}

TEST_F(IntroSceneTest, TheStartUpVideoPlaysAndItsEndOrAnErrorCrossFadesToTheIntro) {
    struct Row {
        const char* name;
        void (*notify)();
    };
    const Row rows[] = {{"the video ends", &notifyComplete}, {"the video fails", &notifyError}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        resetEngine();
        setWindow(2048.f, 1536.f);
        markCalls();
        runFirst(WeloInitScene::scene());
        EXPECT_EQ(playerCalls(),
                  (Strings{"MoviePlayerProxy.setViewMode(2)", "MoviePlayerProxy.startMoviePlayer()",
                           R"(MoviePlayerProxy.loadMovie("weloResource/welo_intro.mp4"))",
                           "MoviePlayerProxy.play()"}));
        // Progress reports change nothing.
        notifyPrepared(0, 3000);
        notifyPlayingInfo(1000, 3000);
        tickFor(1.f);
        EXPECT_EQ(running<Intro>(), nullptr);

        markCalls();
        row.notify();
        // The handler is released during the notification itself, before any frame, so a second
        // report from the player finds no one to call.
        EXPECT_EQ(MoviePlayerProxy::sharedInstance()->getHandler(), nullptr);
        tickFor(0.4f);
        Intro* intro = running<Intro>();
        ASSERT_NE(intro, nullptr);
        // The order matters because both scenes use the same player: the start-up video ends it
        // before the intro sets its own view mode and starts it again.
        EXPECT_EQ(playerCalls(),
                  (Strings{"MoviePlayerProxy.endMoviePlayer()", "MoviePlayerProxy.setViewMode(3)",
                           "MoviePlayerProxy.startMoviePlayer()",
                           R"(MoviePlayerProxy.loadMovie("intro_cover/intro_16_9.mp4"))",
                           "MoviePlayerProxy.play()"}));
        EXPECT_TRUE(intro->isPlaying());
        EXPECT_EQ(MoviePlayerProxy::sharedInstance()->getHandler(), intro);
    }
}

TEST_F(IntroSceneTest, AnErrorWhileTheStartUpVideoIsBuiltLeadsToTheIntroOnceItsSceneRuns) {
    // The host may fail the video inside the load call, before the scene runs.
    engine::Scene* startUp = WeloInitScene::scene();
    ASSERT_NE(startUp, nullptr);
    auto* layer = dynamic_cast<WeloInitScene*>(startUp->getChildren().front());
    ASSERT_NE(layer, nullptr);
    // Both reports arrive before the scene runs, error first. The layer must give up the handler
    // at once but wait with the scene change until its own scene is on the stage.
    layer->onMoviePlayerError();
    layer->onMoviePlayerComplete();
    EXPECT_EQ(MoviePlayerProxy::sharedInstance()->getHandler(), nullptr);
    runFirst(startUp);
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), startUp);
    tickFor(0.4f);
    EXPECT_NE(running<Intro>(), nullptr);
}

TEST_F(IntroSceneTest, TheEndOfTheIntroVideoShowsTheCoverWithTheTitleVoiceMusicAndAPatchRun) {
    struct Row {
        const char* name;
        const char* language;
        void (*notify)();
        Strings effects;
    };
    const Row rows[] = {
        {"English, the video ends", "en", &notifyComplete, {"zarvelo"}},
        {"Korean, the video fails", "ko", &notifyError, {"zarvelo"}},
        {"Chinese has no title voice", "zh", &notifyComplete, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        resetEngine();
        setWindow(2960.f, 1440.f);
        GavoLanguageCode::setCurrentLanguageCode(row.language);
        GavoSoundManager::stopBackgroundMusic();
        clearSounds();
        markCalls();
        Intro* intro = runIntro();
        ASSERT_NE(intro, nullptr);
        EXPECT_EQ(countCalls("KdGamePatcher.initPatcher"), 0) << "no patch run before the cover";
        EXPECT_EQ(musicPlayed(), Strings{});

        markCalls();
        row.notify();
        // From here to the sprite no frame passes: stopping the player, showing the cover, the
        // voice, the music and the patch run all happen within the notification.
        EXPECT_FALSE(intro->isPlaying());
        EXPECT_TRUE(intro->isCoverShown());
        EXPECT_EQ(playerCalls(), Strings{"MoviePlayerProxy.endMoviePlayer()"});
        EXPECT_EQ(MoviePlayerProxy::sharedInstance()->getHandler(), nullptr);
        EXPECT_EQ(effectsPlayed(), row.effects);
        EXPECT_EQ(musicPlayed(), Strings{"BGM_main1"});
        EXPECT_EQ(countCalls("KdGamePatcher.initPatcher"), 1);

        const std::string cover = std::string("intro/") + row.language + "/cover_iphonex.png";
        engine::Sprite* sprite = childShowing(intro, cover);
        ASSERT_NE(sprite, nullptr) << cover;
        const engine::Size picture = sprite->getContentSize();
        // Width and height are scaled separately, so the cover fills the window whatever the
        // picture's own shape; with position and anchor at zero it starts in the lower left
        // corner.
        EXPECT_FLOAT_EQ(picture.width * sprite->getScaleX(), 2960.f);
        EXPECT_FLOAT_EQ(picture.height * sprite->getScaleY(), 1440.f);
        EXPECT_EQ(sprite->getPosition(), engine::Vec2(0.f, 0.f));
        EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0.f, 0.f));
    }
}

TEST_F(IntroSceneTest, APatchRunCompletedBeforeTheTwoSecondsLeadsStraightHomeWithoutTheLoadingIndicator) {
    Intro* intro = runIntroToCover();
    // The run is complete at once, yet the cover stays for its two seconds: at 1.9 s the intro is
    // still there, at 2.1 s no indicator has come up, and 0.4 s later the home scene runs.
    completePatchRun();
    tickFor(1.9f);
    EXPECT_EQ(running<Intro>(), intro);
    tickFor(0.2f);
    EXPECT_FALSE(isLoadingShownOn(intro));
    tickFor(0.4f);
    EXPECT_NE(running<MainMenuScene>(), nullptr);
    EXPECT_EQ(LocalUtil::g_LoadingPopupItem.popup, nullptr);
}

TEST_F(IntroSceneTest, AnUnfinishedPatchRunShowsTheLoadingIndicatorOnceAndTheHomeSceneFollowsItsEnd) {
    Intro* intro = runIntroToCover();
    tickFor(2.1f);
    EXPECT_TRUE(isLoadingShownOn(intro));
    PopupLoading* indicator = LocalUtil::g_LoadingPopupItem.popup;
    // The checks go on without limit and show the indicator only once.
    tickFor(6.f);
    EXPECT_EQ(running<Intro>(), intro);
    EXPECT_EQ(LocalUtil::g_LoadingPopupItem.popup, indicator);
    std::vector<PopupLoading*> shown;
    GavoUtil::findAllChildsByClass(intro, shown, GavoUtil::kUnlimitedDepth, false);
    EXPECT_EQ(shown.size(), 1u);

    completePatchRun();
    // The first 0.5 s gives the repeated check time to see the completed run, the other 0.4 s
    // covers the cross-fade.
    tickFor(0.5f + 0.4f);
    EXPECT_NE(running<MainMenuScene>(), nullptr);
}

TEST_F(IntroSceneTest, ComingBackFromTheBackgroundSkipsTheRestOfTheIntroVideoOnly) {
    Intro* intro = runIntro();
    markCalls();
    postForeground();
    EXPECT_TRUE(intro->isCoverShown());
    EXPECT_EQ(playerCalls(), Strings{"MoviePlayerProxy.endMoviePlayer()"});
    EXPECT_EQ(countCalls("KdGamePatcher.initPatcher"), 1);

    // Later returns, and a late end of the video, start nothing new.
    markCalls();
    clearSounds();
    postForeground();
    notifyComplete();
    EXPECT_EQ(countCalls("KdGamePatcher.initPatcher"), 0);
    EXPECT_EQ(musicPlayed(), Strings{});
}

TEST_F(IntroSceneTest, BackLeavesTheAppOnlyWhileTheIntroVideoPlays) {
    runIntroToCover();
    pressBack();
    tickFor(0.1f);
    EXPECT_FALSE(engine::Director::getInstance().hasEnded());
    EXPECT_NE(running<Intro>(), nullptr);

    resetEngine();
    setWindow(1024.f, 768.f);
    runIntro();
    pressBack();
    tick();
    EXPECT_TRUE(engine::Director::getInstance().hasEnded());
}

TEST_F(IntroSceneTest, LeavingTheStageEndsThePlayerAndStopsListening) {
    Intro* intro = runIntro();
    ASSERT_TRUE(HostClientProxy::sharedInstance()->hasHandler(intro));
    markCalls();
    // Holds the intro after the scene change has dropped it; the checks below still read it
    // through this reference and the raw pointer.
    engine::RefPtr<Intro> kept(intro);
    LocalUtil::replaceScene(engine::Scene::create());
    tick();
    EXPECT_EQ(playerCalls(), Strings{"MoviePlayerProxy.endMoviePlayer()"});
    EXPECT_EQ(MoviePlayerProxy::sharedInstance()->getHandler(), nullptr);
    EXPECT_FALSE(HostClientProxy::sharedInstance()->hasHandler(intro));
    // Neither a return from the background nor a late player notification reaches it.
    postForeground();
    notifyComplete();
    EXPECT_FALSE(kept->isCoverShown());
}

TEST_F(IntroSceneTest, ReturnsFromTheBackgroundAndLatePlayerNewsInAnyOrderStartOneCoverAndOneHomeScene) {
    std::mt19937 random(1230u);
    std::uniform_int_distribution<int> kind(0, 5);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        resetEngine();
        setWindow(1920.f, 1080.f);
        markCalls();
        clearSounds();
        GavoSoundManager::stopBackgroundMusic();
        Intro* intro = runIntro();
        // Kept alive past its replacement, so its children can still be counted.
        const engine::RefPtr<Intro> keptIntro(intro);
        // The patch run completes later in each round, from event 20 in round 0 to event 153 in
        // round 19. With about a third of the events advancing time by 0.1 s, that is roughly 0.7
        // s to 5 s into the round.
        const int completeAt = 20 + round * 7;
        int homeScenes = 0;
        for (int event = 0; event < 400; ++event) {
            if (event == completeAt) {
                completePatchRun();
            }
            switch (kind(random)) {
            case 0:
                postForeground();
                break;
            case 1:
                notifyComplete();
                break;
            case 2:
                notifyError();
                break;
            case 3:
                // Back during the intro video would leave the app and end the round, so it is
                // pressed only once the video is over.
                if (!intro->isPlaying()) {
                    pressBack();
                }
                break;
            default:
                tickFor(0.1f);
                break;
            }
            if (running<MainMenuScene>() != nullptr) {
                // The round stops at the first home scene; the count of 1 checked below means it
                // was reached within the 400 events.
                ++homeScenes;
                break;
            }
        }
        EXPECT_EQ(homeScenes, 1);
        EXPECT_FALSE(engine::Director::getInstance().hasEnded());
        EXPECT_EQ(countCalls("KdGamePatcher.initPatcher"), 1);
        EXPECT_EQ(musicPlayed(), Strings{"BGM_main1"});
        std::vector<PopupLoading*> shown;
        GavoUtil::findAllChildsByClass(intro, shown, GavoUtil::kUnlimitedDepth, false);
        // None is right as well: a patch run that is complete by the two-second check never brings
        // up the indicator.
        EXPECT_LE(shown.size(), 1u);
    }
}

} // namespace
} // namespace app_test

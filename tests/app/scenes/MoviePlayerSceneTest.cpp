/*
 * Runs the video player scene on a recording host: the tests send touches, Back presses and player
 * notifications, advance time by frames, then compare the recorded host calls, sounds and node
 * positions with what is expected. The fixture's helpers turn a picture file or a fraction of the
 * seek bar into a touch point, and turn recorded calls back into values. Both kinds of recording
 * add up over a test, so a test clears them with markCalls and clearSounds just before the step it
 * measures. Table tests reset the engine and set the window again for rows that need a fresh
 * scene. Album indices and list positions count from 0, while the ids in file names count from 1.
 */
#include "VideoSceneFixture.h"

#include "engine/nodes/MenuItemSprite.h"
#include "framework/GavoSoundManager.h"
#include "scenes/MoviePlayerScene.h"

#include <cstdlib>
#include <random>

namespace app_test {
namespace {

using Strings = std::vector<std::string>;

// How far a bar moves to leave the window, at control scale 1. The distance grows with the scale:
// in a window 768 high the hidden top bar sits at 768 + 101 = 869, and at scale 2 the travel is
// 202.
constexpr float kBar = 101.f;
// The bottom bar's designed widths: its background and the seek bar.
constexpr float kDesignBarWidth = 1366.f;
// Only the ratio to the bar's width matters: 560 / 1366 is about 0.41, so the seek bar takes about
// 41% of the window's width.
constexpr float kDesignSliderWidth = 560.f;

// Holds no state of its own. Its helpers read the scene through its getters and the host through
// the recorded calls, so they work on whichever player the test has just started.
class MoviePlayerSceneTest : public VideoSceneFixture {
protected:
    // The player run as the first scene (its entering ends on the first frame).
    MoviePlayerScene* runPlayer(const std::vector<int>& albums, int start) {
        MoviePlayerScene* player = MoviePlayerScene::create(albums, start);
        runFirst(player);
        return player;
    }
    // The player over all twelve albums from `start`, its controls slid in.
    MoviePlayerScene* runShownPlayer(int start) {
        MoviePlayerScene* player = runPlayer(MainMenuScene::makePlayList(), start);
        // The slide starts once the entering has ended, so the wait is the whole slide plus a
        // margin for time advancing in whole frames. Tests that tap a control or the seek thumb
        // need the bars at rest, or the computed point would be a moving one.
        tickFor(MoviePlayerScene::kSlideSeconds + 0.05f);
        return player;
    }

    [[nodiscard]] std::string root() const { return m_assetRoot; }
    // Takes the album's id, not its index: the player at position 2 of the full list loads
    // loadCall(3), which names album_03.npk.
    [[nodiscard]] std::string loadCall(int albumId) const {
        return strutil::format(
            R"(MoviePlayerProxy.loadMovieNPK("%svideo/album/en/album_%02d.npk", "song.mp4", "s.jpg"))",
            root().c_str(), albumId);
    }
    [[nodiscard]] Strings toasts() const {
        Strings texts;
        for (const std::string& call : hostMessages()) {
            // The opening parenthesis in the search text ties the match to the first argument, so
            // a message that merely mentions the word later on is not counted.
            if (call.find("(\"toast\"") != std::string::npos) {
                texts.push_back(call);
            }
        }
        return texts;
    }
    // Builds the whole recorded call, so that it can be compared directly with an entry of
    // toasts().
    static std::string toast(const char* text) {
        return std::string(R"(HostClientProxy.onMessageFromClient("toast", ")") + text + "\")";
    }

    // The image menu item of the controls whose normal picture is `file`.
    static engine::MenuItemSprite* button(MoviePlayerScene* player, const std::string& file) {
        std::vector<engine::MenuItemSprite*> items;
        GavoUtil::findAllChildsByClass(player, items, GavoUtil::kUnlimitedDepth, false);
        engine::TextureCache& cache = engine::TextureCache::getInstance();
        for (engine::MenuItemSprite* item : items) {
            auto* picture = dynamic_cast<engine::Sprite*>(item->getNormalImage());
            // The buttons are told apart by texture identity: a sprite showing the file shares the
            // very texture the cache holds under that file's key, so comparing pointers is enough
            // and no tag or position is needed.
            if (picture != nullptr && picture->getTexture() == cache.textureForKey(cache.keyForPath(file))) {
                return item;
            }
        }
        return nullptr;
    }
    void tapButton(MoviePlayerScene* player, const std::string& file) {
        engine::MenuItemSprite* item = button(player, file);
        // ASSERT_NE leaves the enclosing function on failure, which is why this helper returns
        // void. It ends only the helper, not the test that called it.
        ASSERT_NE(item, nullptr) << file;
        tap(1, worldPointOf(item, engine::Vec2(0.5f, 0.5f)));
    }
    static void touchCancel(int id, const engine::Vec2& at) {
        const float x = at.x;
        // Test points measure y upwards from the bottom, while the dispatcher takes it downwards
        // from the top. In a window 768 high, a point at y 728 is sent as 40.
        const float viewY = windowHeight() - at.y;
        engine::Director::getInstance().getTouchDispatcher()->touchesCancelled(1, &id, &x, &viewY);
    }
    // A point on the seek bar at `fraction` of its length.
    static engine::Vec2 barPoint(MoviePlayerScene* player, float fraction) {
        // The thumb's parent is the bar itself, so the fraction is applied in the bar's own units
        // and the conversion to world space adds its scale and place. Fractions above 1 are
        // allowed and give a point past the bar's end.
        engine::Node* bar = player->getSeekThumb()->getParent();
        return bar->convertToWorldSpace(engine::Vec2(bar->getContentSize().width * fraction, 0.f));
    }
    // The gauge fills by changing its content width, not its scale, so the ratio of the two widths
    // is the share shown.
    [[nodiscard]] static float gaugeFraction(MoviePlayerScene* player) {
        return player->getSeekGauge()->getContentSize().width /
               player->getSeekGauge()->getParent()->getContentSize().width;
    }
    // The position of the last seek, or -1 without one.
    [[nodiscard]] int lastSeek() const {
        int target = -1;
        // Each match overwrites the one before, which leaves the latest seek. atoi stops at the
        // first character that is not a digit, so the text "5000)" after the prefix gives 5000.
        for (const std::string& call : playerCalls()) {
            if (call.rfind("MoviePlayerProxy.seek(", 0) == 0) {
                target = std::atoi(call.c_str() + std::string("MoviePlayerProxy.seek(").size());
            }
        }
        return target;
    }
    [[nodiscard]] bool heardButton() const {
        const Strings effects = effectsPlayed();
        return std::find(effects.begin(), effects.end(), "button") != effects.end();
    }
};

// The list is given as album indices and the catalogue as ids. Index 2 stands for id 3, which is
// not in the catalogue, so {3, 0, 1, 2, 4} shrinks to {3, 0, 1, 4} and each entry keeps its
// original album index.
TEST_F(MoviePlayerSceneTest, ThePlayListKeepsItsOrderAndLeavesOutAlbumsTheCatalogueLacks) {
    setCatalogue(listConfiguration({1, 2, 4, 5}, "en", {}));
    MoviePlayerScene* player = MoviePlayerScene::create({3, 0, 1, 2, 4}, 1);
    ASSERT_NE(player, nullptr);
    const std::vector<PlayListItem>& list = player->getPlayList();
    // Must be fatal: the loop below uses the list's size to index the four expected entries.
    ASSERT_EQ(list.size(), 4u);
    const std::pair<const char*, int> expected[] = {{"video/album/en/album_04.npk", 3},
                                                    {"video/album/en/album_01.npk", 0},
                                                    {"video/album/en/album_02.npk", 1},
                                                    {"video/album/en/album_05.npk", 4}};
    for (std::size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i].videoPath, expected[i].first);
        EXPECT_EQ(list[i].albumIndex, expected[i].second);
    }
    EXPECT_EQ(player->getCurrentPosition(), 1);
}

TEST_F(MoviePlayerSceneTest, EnteringLoadsTheVideoAndPlaysItOnlyOnceTheTransitionHasEnded) {
    // An empty scene runs first so that the player comes in through a transition. As the very
    // first scene it would finish entering within one frame, and loading could not be told from
    // playing.
    runFirst(engine::Scene::create());
    GavoSoundManager::playBackgroundMusic("sound/main/BGM_main1.mp3");
    clearSounds();
    markCalls();
    MoviePlayerScene* player = MoviePlayerScene::create(MainMenuScene::makePlayList(), 2);
    LocalUtil::replaceSceneByDefaultTransition(0.6f, player);
    // These two frames fall well inside the 0.6 s transition. The player has entered by then, so
    // the video is loading and the handler is set, but play must not have been called.
    tick();
    tick();
    EXPECT_EQ(playerCalls(), (Strings{"MoviePlayerProxy.startMoviePlayer()",
                                      "MoviePlayerProxy.setViewMode(5)", loadCall(3)}));
    EXPECT_EQ(MoviePlayerProxy::sharedInstance()->getHandler(), player);
    EXPECT_FALSE(player->isControlsShown());
    bool stoppedMusic = false;
    for (const engine::RecordingAudioBackend::Call& call : m_audio->getCalls()) {
        stoppedMusic = stoppedMusic || call.operation == "stopMusic";
    }
    EXPECT_TRUE(stoppedMusic);

    markCalls();
    // 0.7 s outlasts the transition. Its end is what brings both the play call and the controls.
    tickFor(0.7f);
    EXPECT_EQ(playerCalls(), Strings{"MoviePlayerProxy.play()"});
    EXPECT_TRUE(player->isControlsShown());
}

// Each row gives the window, the expected control scale, the place of the Home layout and the
// share of its designed width that the seek bar keeps. The scale is the height over 768, and a
// wide window multiplies it by 1.33 more: 1440 / 768 * 1.33 is about 2.49. There the Home layout
// also moves in by 5% of the width (148 of 2960) and down by 2% of the height (1440 to 1411.2).
TEST_F(MoviePlayerSceneTest, TheControlsFitTheWindowAndSlideInFromBeyondItsEdges) {
    struct Row {
        const char* name;
        float width;
        float height;
        float scale;
        engine::Vec2 home;
        float sliderShare;
    };
    const Row rows[] = {
        {"4:3 at the design height", 1024.f, 768.f, 1.f, engine::Vec2(0.f, 768.f), 1.f},
        {"4:3 tablet", 2048.f, 1536.f, 2.f, engine::Vec2(0.f, 1536.f), 1.f},
        {"16:9 is not wide", 1920.f, 1080.f, 1080.f / 768.f, engine::Vec2(0.f, 1080.f), 1.f},
        {"wide phone", 2960.f, 1440.f, 1440.f / 768.f * 1.33f, engine::Vec2(148.f, 1411.2f), 0.95f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The window has to be set before the scene is created, because the checks below read the
        // layout before the scene has run at all.
        resetEngine();
        setWindow(row.width, row.height);
        MoviePlayerScene* player = MoviePlayerScene::create(MainMenuScene::makePlayList(), 0);
        ASSERT_NE(player, nullptr);
        EXPECT_FLOAT_EQ(player->getControlScale(), row.scale);
        // Before entering, both bars wait one scaled bar height beyond their edges; for the tablet
        // row that is 202 above 1536 and 202 below 0.
        const float travel = kBar * row.scale;
        EXPECT_EQ(player->getTopBar()->getPosition(), engine::Vec2(row.width / 2.f, row.height + travel));
        EXPECT_EQ(player->getBottomBar()->getPosition(), engine::Vec2(row.width / 2.f, -travel));
        EXPECT_NEAR(player->getHomeLayout()->getPosition().x, row.home.x, 0.01f);
        EXPECT_NEAR(player->getHomeLayout()->getPosition().y, row.home.y, 0.01f);

        engine::Node* background =
            GavoUtil::findFirstChildByTag(player->getBottomBar(), "bottomControlBG", false);
        engine::Node* slider = GavoUtil::findFirstChildByTag(player->getBottomBar(), "slider", false);
        ASSERT_NE(background, nullptr);
        ASSERT_NE(slider, nullptr);
        // Content sizes are in units before scaling, so the background's width times the scale
        // must give the window's width: 1024 * 2 = 2048 for the tablet.
        EXPECT_NEAR(background->getContentSize().width * row.scale, row.width, 0.05f);
        // The seek bar's share of the window, divided by the scale to get back to the bar's own
        // units. The tablet gives 560 / 1366 * 2048 / 2, about 419.8; the wide phone, with its
        // 0.95 share, about 462.3.
        const float sliderWidth =
            kDesignSliderWidth / kDesignBarWidth * row.sliderShare * row.width / row.scale;
        EXPECT_NEAR(slider->getContentSize().width, sliderWidth, 0.05f);
        for (const char* tag : {"sliderEmpty", "sliderFill"}) {
            EXPECT_NEAR(GavoUtil::findFirstChildByTag(slider, tag, false)->getContentSize().width,
                        sliderWidth, 0.05f)
                << tag;
        }

        runFirst(player);
        tickFor(MoviePlayerScene::kSlideSeconds + 0.05f);
        EXPECT_EQ(player->getTopBar()->getPosition(), engine::Vec2(row.width / 2.f, row.height));
        EXPECT_EQ(player->getBottomBar()->getPosition(), engine::Vec2(row.width / 2.f, 0.f));
        EXPECT_TRUE(player->getHomeLayout()->isVisible());
    }
}

TEST_F(MoviePlayerSceneTest, TheControlsHideThemselvesThreeSecondsAfterTheirLastUse) {
    MoviePlayerScene* player = runPlayer(MainMenuScene::makePlayList(), 0);
    tickFor(2.f);
    // A button press starts the wait again.
    tapButton(player, "video/img/btn_pause.png");
    // The press came 2 s after the start, so 4.9 s have now passed in all. A wait that had not
    // been restarted would have hidden the controls long before.
    tickFor(2.9f);
    EXPECT_TRUE(player->isControlsShown());
    // Takes the wait to 3.1 s, just past its end, and then leaves time for the whole slide, so
    // that the bars can be checked at their final places.
    tickFor(0.2f + MoviePlayerScene::kSlideSeconds);
    EXPECT_FALSE(player->isControlsShown());
    EXPECT_EQ(player->getTopBar()->getPosition(), engine::Vec2(512.f, 768.f + kBar));
    EXPECT_EQ(player->getBottomBar()->getPosition(), engine::Vec2(512.f, -kBar));
    EXPECT_FALSE(player->getHomeLayout()->isVisible());

    // A tap where the hidden Home button was brings the controls back and stays.
    tap(5, engine::Vec2(40.f, 728.f));
    tickFor(1.f);
    EXPECT_TRUE(player->isControlsShown());
    EXPECT_EQ(running<MoviePlayerScene>(), player);
}

// The lookup needs the exact name, case included. The second list holds near misses such as
// "onClickHomeBtn" for "onClickHomeSceneBtn", and the empty name; each must give an empty
// selector.
TEST_F(MoviePlayerSceneTest, OnlyTheFiveButtonSelectorsResolve) {
    MoviePlayerScene* player = MoviePlayerScene::create(MainMenuScene::makePlayList(), 0);
    ASSERT_NE(player, nullptr);
    for (const char* name :
         {"onClickHomeSceneBtn", "onClickPrevBtn", "onClickPauseBtn", "onClickPlayBtn", "onClickNextBtn"}) {
        EXPECT_TRUE(static_cast<bool>(player->onResolveMenuItemSelector(player, name))) << name;
    }
    for (const char* name : {"onClickHomeBtn", "onClickHome", "onclickprevbtn", ""}) {
        EXPECT_FALSE(static_cast<bool>(player->onResolveMenuItemSelector(player, name))) << name;
    }
}

// Reversing a slide must start from the bars' present place and take time in proportion to the
// distance left. Half-way out, the way back takes half of kSlideSeconds.
TEST_F(MoviePlayerSceneTest, ATapWhileTheControlsSlideSendsThemBackFromWhereTheyAreInProportionalTime) {
    MoviePlayerScene* player = runShownPlayer(0);
    const engine::Vec2 middle(512.f, 384.f);
    tap(2, middle);
    // The flag tells where the controls are heading, not where they are: it changes at the tap,
    // before the bars have moved.
    EXPECT_FALSE(player->isControlsShown());
    tickFor(MoviePlayerScene::kSlideSeconds / 2.f);
    // Half the travel puts the top bar at 768 + 50.5 = 818.5. The tolerance of 4 allows for time
    // advancing in whole frames.
    EXPECT_NEAR(player->getTopBar()->getPositionY(), 768.f + kBar / 2.f, 4.f);
    EXPECT_NEAR(player->getBottomBar()->getPositionY(), -kBar / 2.f, 4.f);

    tap(2, middle);
    EXPECT_TRUE(player->isControlsShown());
    tickFor(MoviePlayerScene::kSlideSeconds / 4.f);
    // A quarter of the slide time is not enough to get home, which rules out a jump. After the
    // next quarter the bar must have arrived, which rules out a return that takes the full time.
    EXPECT_GT(player->getTopBar()->getPositionY(), 768.f);
    tickFor(MoviePlayerScene::kSlideSeconds / 4.f + 0.02f);
    EXPECT_FLOAT_EQ(player->getTopBar()->getPositionY(), 768.f);
    EXPECT_FLOAT_EQ(player->getBottomBar()->getPositionY(), 0.f);

    // And the other way: hidden, half-way in, then out again in half the time.
    tap(2, middle);
    tickFor(MoviePlayerScene::kSlideSeconds + 0.02f);
    tap(2, middle);
    tickFor(MoviePlayerScene::kSlideSeconds / 2.f);
    tap(2, middle);
    EXPECT_FALSE(player->isControlsShown());
    tickFor(MoviePlayerScene::kSlideSeconds / 4.f);
    EXPECT_LT(player->getTopBar()->getPositionY(), 768.f + kBar);
    tickFor(MoviePlayerScene::kSlideSeconds / 4.f + 0.02f);
    EXPECT_FLOAT_EQ(player->getTopBar()->getPositionY(), 768.f + kBar);
    EXPECT_FLOAT_EQ(player->getBottomBar()->getPositionY(), -kBar);
}

TEST_F(MoviePlayerSceneTest, TheThumbMovesTheGaugeWhileHeldAndSeeksOnlyWhenReleased) {
    struct Row {
        const char* name;
        float releaseAt; // fraction of the bar
        bool cancelled;
        int expectedSeek; // -1: none
    };
    const Row rows[] = {
        {"released in the middle", 0.5f, false, 5000},
        {"released beyond the end", 1.2f, false, 10000},
        {"cancelled", 0.5f, true, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        resetEngine();
        setWindow(1024.f, 768.f);
        MoviePlayerScene* player = runShownPlayer(0);
        notifyPrepared(0, 10000);
        markCalls();
        touchDown(3, worldPointOf(player->getSeekThumb(), engine::Vec2(0.5f, 0.5f)));
        EXPECT_TRUE(player->isDragging());
        EXPECT_FLOAT_EQ(player->getSeekThumb()->getScale(), 1.3f);
        touchMove(3, barPoint(player, 0.25f));
        EXPECT_NEAR(gaugeFraction(player), 0.25f, 0.01f);
        // Progress reports leave the held bar alone; the controls stay.
        notifyPlayingInfo(9000, 10000);
        touchMove(3, barPoint(player, row.releaseAt));
        // Longer than the three-second wait, so the controls would hide here if holding the thumb
        // did not keep them. The gauge must still show the finger's place and not the reported
        // 0.9.
        tickFor(4.f);
        EXPECT_TRUE(player->isControlsShown());
        EXPECT_NEAR(gaugeFraction(player), std::min(row.releaseAt, 1.f), 0.01f);
        EXPECT_EQ(lastSeek(), -1);

        if (row.cancelled) {
            touchCancel(3, barPoint(player, row.releaseAt));
        } else {
            touchUp(3, barPoint(player, row.releaseAt));
        }
        EXPECT_FALSE(player->isDragging());
        EXPECT_FLOAT_EQ(player->getSeekThumb()->getScale(), 1.f);
        if (row.expectedSeek < 0) {
            EXPECT_EQ(lastSeek(), -1);
        } else {
            // The target is worked out from a touch position in floats, so it may miss the round
            // number by a unit or two.
            EXPECT_NEAR(lastSeek(), row.expectedSeek, 2);
        }
        // The wait begins at the release or the cancel. No slide time is added, since the flag
        // turns false as soon as the controls start to leave.
        tickFor(3.1f);
        EXPECT_FALSE(player->isControlsShown());
    }
}

// The share shown is the position over the larger of the duration and 1, held between 0 and 1. A
// duration of 0 with position 1 gives 1 / 1, and one of -10 with position 50 gives 50 / 1, held to
// 1, so neither a division by zero nor a negative length can occur.
TEST_F(MoviePlayerSceneTest, TheSeekBarShowsThePositionOverTheDurationWithAFloorOfOne) {
    struct Row {
        const char* name;
        int position;
        int duration;
        float fraction;
    };
    const Row rows[] = {
        {"half way", 5000, 10000, 0.5f},       {"a duration of 0 counts as 1", 1, 0, 1.f},
        {"a negative position", -5, 100, 0.f}, {"past the end", 300, 100, 1.f},
        {"a negative duration", 50, -10, 1.f},
    };
    MoviePlayerScene* player = runShownPlayer(0);
    engine::Node* bar = player->getSeekGauge()->getParent();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        notifyPrepared(row.position, row.duration);
        // The floor applies only to the division; the duration itself is kept as reported, even
        // when it is 0 or negative.
        EXPECT_EQ(player->getDuration(), row.duration);
        EXPECT_NEAR(gaugeFraction(player), row.fraction, 1e-4f);
        EXPECT_NEAR(player->getSeekThumb()->getPositionX(), row.fraction * bar->getContentSize().width,
                    0.01f);
    }
}

// From position 4, which is album id 5, next loads id 6 and previous loads id 4, each followed by
// play. At either end the list does not wrap: a toast is sent, the player gets no call and the
// position stays.
TEST_F(MoviePlayerSceneTest, TheButtonsPauseAndPlayAndStepThroughTheListWithToastsAtTheEnds) {
    struct Row {
        const char* name;
        int start;
        const char* picture;
        Strings expectedPlayer;
        Strings expectedToasts;
        int expectedPosition;
    };
    const Row rows[] = {
        {"pause", 4, "video/img/btn_pause.png", {"MoviePlayerProxy.pause()"}, {}, 4},
        {"play", 4, "video/img/btn_play.png", {"MoviePlayerProxy.play()"}, {}, 4},
        {"next", 4, "video/img/btn_next.png", {loadCall(6), "MoviePlayerProxy.play()"}, {}, 5},
        {"previous", 4, "video/img/btn_prev.png", {loadCall(4), "MoviePlayerProxy.play()"}, {}, 3},
        {"previous on the first", 0, "video/img/btn_prev.png", {}, {toast("This is the first song.")}, 0},
        {"next on the last", 11, "video/img/btn_next.png", {}, {toast("This is the last song.")}, 11},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        resetEngine();
        setWindow(1024.f, 768.f);
        MoviePlayerScene* player = runShownPlayer(row.start);
        clearSounds();
        markCalls();
        tapButton(player, row.picture);
        EXPECT_EQ(playerCalls(), row.expectedPlayer);
        EXPECT_EQ(toasts(), row.expectedToasts);
        EXPECT_EQ(player->getCurrentPosition(), row.expectedPosition);
        // One button sound per press, also when the press only brings up a toast.
        EXPECT_EQ(effectsPlayed(), Strings{"button"});
    }
}

// A failed video is treated like a finished one, so a broken album cannot stop the list. Both
// notifications are static functions without arguments, which lets a row hold the one to send as a
// plain pointer.
TEST_F(MoviePlayerSceneTest, TheEndOfAVideoPlaysTheNextAndTheEndOfTheLastGoesHomeWithoutTheButtonSound) {
    struct Row {
        const char* name;
        int start;
        void (*notify)();
        bool home;
    };
    const Row rows[] = {
        {"a middle video ends", 6, &notifyComplete, false},
        {"a middle video fails", 6, &notifyError, false},
        {"the last video ends", 11, &notifyComplete, true},
        {"the last video fails", 11, &notifyError, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        resetEngine();
        setWindow(1024.f, 768.f);
        MoviePlayerScene* player = runShownPlayer(row.start);
        clearSounds();
        markCalls();
        row.notify();
        if (!row.home) {
            EXPECT_EQ(player->getCurrentPosition(), row.start + 1);
            // The next position is start + 1, and its id is one more again: position 6 moves on to
            // 7, which loads album 8.
            EXPECT_EQ(playerCalls(), (Strings{loadCall(row.start + 2), "MoviePlayerProxy.play()"}));
            continue;
        }
        // Going home is delayed: 0.25 s after the end the player is still the running scene. The
        // second wait covers the rest of the delay and the transition.
        tickFor(0.25f);
        EXPECT_EQ(running<MoviePlayerScene>(), player);
        tickFor(0.1f + 0.7f);
        MainMenuScene* home = running<MainMenuScene>();
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->getMainMenuList()->getIndex(), 11);
        EXPECT_FALSE(heardButton());
        // Leaving must end the host player exactly once and clear the handler, so that later
        // notifications find no scene.
        EXPECT_EQ(countCalls("MoviePlayerProxy.endMoviePlayer()"), 1);
        EXPECT_EQ(MoviePlayerProxy::sharedInstance()->getHandler(), nullptr);
    }
}

// Home must open on the album index stored in the list entry, not on the position in the list. The
// two differ as soon as an album is left out: here position 2 holds index 3.
TEST_F(MoviePlayerSceneTest, BackAndHomeLandOnTheAlbumThatWasPlayingEvenWhenAlbumsAreMissing) {
    struct Row {
        const char* name;
        bool byBack;
    };
    const Row rows[] = {{"Back", true}, {"the Home button", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        resetEngine();
        setWindow(1024.f, 768.f);
        // Album 3 (index 2) is missing: position 2 of the list is album index 3.
        setCatalogue(listConfiguration({1, 2, 4, 5, 6}, "en", {}));
        // Created after the catalogue is set, because the missing albums are dropped when the
        // scene is created.
        MoviePlayerScene* player = runShownPlayer(2);
        ASSERT_EQ(player->getPlayList().size(), 5u);
        clearSounds();
        if (row.byBack) {
            pressBack();
        } else {
            tapButton(player, "video/img/btn_home.png");
        }
        // Checked before the second press, so this single sound belongs to the first way out, be
        // it Back or the button.
        EXPECT_EQ(effectsPlayed(), Strings{"button"});
        // A second press while leaving changes nothing.
        pressBack();
        tickFor(0.3f + 0.7f);
        MainMenuScene* home = running<MainMenuScene>();
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->getMainMenuList()->getIndex(), 3);
    }
}

// Position 20 lies past the twelve entries, so no video can be loaded and neither step finds a
// neighbour; each button answers with its own toast. With no album to return to, Home opens at
// index 0.
TEST_F(MoviePlayerSceneTest, AStartOutsideThePlayListLoadsNothingButToastsAtBothEndsAndStillGoesHome) {
    MoviePlayerScene* player = runShownPlayer(20);
    EXPECT_EQ(countCalls("MoviePlayerProxy.loadMovieNPK"), 0);
    markCalls();
    tapButton(player, "video/img/btn_prev.png");
    tapButton(player, "video/img/btn_next.png");
    EXPECT_EQ(toasts(), (Strings{toast("This is the first song."), toast("This is the last song.")}));
    EXPECT_EQ(countCalls("MoviePlayerProxy.loadMovieNPK"), 0);
    tapButton(player, "video/img/btn_home.png");
    tickFor(1.1f);
    ASSERT_NE(running<MainMenuScene>(), nullptr);
    EXPECT_EQ(running<MainMenuScene>()->getMainMenuList()->getIndex(), 0);
}

TEST_F(MoviePlayerSceneTest, ARingPulsesUnderTheFingerAndFadesAwayWhenItLifts) {
    MoviePlayerScene* player = runShownPlayer(0);
    engine::Sprite* ring = player->getTouchIndicator();
    EXPECT_FALSE(ring->isVisible());
    touchDown(4, engine::Vec2(300.f, 400.f));
    EXPECT_TRUE(ring->isVisible());
    EXPECT_FLOAT_EQ(ring->getScale(), 0.2f);
    // The ring grows from 0.2 to a peak near 1.75 about half a second after the touch. The same
    // size exactly 1.0 s later, with a move in between, shows that the pulse repeats and that
    // moving does not restart it.
    tickFor(0.5f + kHomeFrame);
    EXPECT_NEAR(ring->getScale(), 1.75f, 0.05f);
    touchMove(4, engine::Vec2(320.f, 410.f));
    EXPECT_EQ(ring->getPosition(), engine::Vec2(320.f, 410.f));
    tickFor(1.0f);
    EXPECT_NEAR(ring->getScale(), 1.75f, 0.05f) << "the pulse repeats";
    touchUp(4, engine::Vec2(320.f, 410.f));
    // The fade is still running 0.3 s after the finger lifts and is over by 0.55 s; the ring is
    // hidden only at its end.
    tickFor(0.3f);
    EXPECT_TRUE(ring->isVisible());
    tickFor(0.25f);
    EXPECT_FALSE(ring->isVisible());
}

TEST_F(MoviePlayerSceneTest, AfterTheVideoPlayerTheHomeSceneHoldsNoMorePicturesThanOnItsFirstVisit) {
    setWindow(2048.f, 1536.f);
    runFirst(MainMenuScene::create(0, true));
    tickFor(0.5f);
    // The mark for both rounds, taken after half a second so that the home scene has loaded its
    // pictures. Two rounds are run so that a picture left behind on each visit would show as
    // growth.
    const std::size_t firstVisit = textureBytes();
    ASSERT_GT(firstVisit, 0u);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        LocalUtil::replaceSceneByDefaultTransition(
            0.6f, MoviePlayerScene::create(MainMenuScene::makePlayList(), 3));
        tickFor(1.f);
        ASSERT_NE(running<MoviePlayerScene>(), nullptr);
        pressBack();
        tickFor(1.5f);
        ASSERT_NE(running<MainMenuScene>(), nullptr);
        EXPECT_LE(textureBytes(), firstVisit);
    }
}

TEST_F(MoviePlayerSceneTest, AfterLeavingTheStageNoPlayerNotificationReachesTheScene) {
    MoviePlayerScene* player = runShownPlayer(5);
    // Keeps the player alive after the stage has let go of it. Without this reference, reading its
    // position at the end could touch a deleted object.
    engine::RefPtr<MoviePlayerScene> kept(player);
    markCalls();
    LocalUtil::replaceScene(engine::Scene::create());
    tick();
    EXPECT_EQ(playerCalls(), Strings{"MoviePlayerProxy.endMoviePlayer()"});
    EXPECT_EQ(MoviePlayerProxy::sharedInstance()->getHandler(), nullptr);
    notifyComplete();
    // A complete notification that still got through would have moved the position on to 6.
    EXPECT_EQ(kept->getCurrentPosition(), 5);
}

TEST_F(MoviePlayerSceneTest, AStormOfTouchesBackPressesAndPlayerNewsNeverLosesTheScene) {
    // 20,000 random taps, drags, Back presses and player notifications over
    // the player; each return home opens the player again on a random album.
    std::mt19937 random(20261230u);
    std::uniform_real_distribution<float> x(0.f, 1024.f);
    std::uniform_real_distribution<float> y(0.f, 768.f);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> album(0, 11);
    // Used for positions and durations alike, so negative values and positions beyond the duration
    // both turn up.
    std::uniform_int_distribution<int> position(-100, 20000);
    runPlayer(MainMenuScene::makePlayList(), 0);
    int returnsHome = 0;
    for (int event = 0; event < 20000; ++event) {
        // Home counts as reached only when it is the running scene itself. The new start is drawn
        // from 0 to 11, so it lies inside the list, which the bounds checked below depend on.
        if (running<MainMenuScene>() != nullptr) {
            ++returnsHome;
            LocalUtil::replaceSceneByDefaultTransition(
                0.6f, MoviePlayerScene::create(MainMenuScene::makePlayList(), album(random)));
        }
        const engine::Vec2 at(x(random), y(random));
        switch (kind(random)) {
        case 0:
        case 1:
            tap(6, at);
            break;
        case 2:
            // Finger 7 is not tracked here: it may go down twice in a row, or lift without having
            // been down, and the scene has to cope with both orders.
            touchDown(7, at);
            touchMove(7, engine::Vec2(x(random), y(random)));
            break;
        case 3:
            touchUp(7, at);
            break;
        case 4:
            pressBack();
            break;
        case 5:
            notifyPlayingInfo(position(random), position(random));
            break;
        case 6:
            notifyPrepared(position(random), position(random));
            break;
        case 7:
            notifyComplete();
            break;
        case 8:
            notifyError();
            break;
        default:
            tick();
            break;
        }
        engine::Scene* scene = engine::Director::getInstance().getRunningScene();
        ASSERT_NE(scene, nullptr) << "event " << event;
        MoviePlayerProxyHandler* handler = MoviePlayerProxy::sharedInstance()->getHandler();
        auto* player = dynamic_cast<MoviePlayerScene*>(scene);
        // The running scene may also be the home scene or a transition, in which case there is no
        // list position to check.
        if (player != nullptr) {
            ASSERT_GE(player->getCurrentPosition(), 0);
            ASSERT_LT(player->getCurrentPosition(), static_cast<int>(player->getPlayList().size()));
        }
        // No handler is fine between players. One that is set must be a player scene, which would
        // not hold if a scene had gone without clearing it.
        if (handler != nullptr) {
            ASSERT_NE(dynamic_cast<MoviePlayerScene*>(handler), nullptr) << "event " << event;
        }
    }
    // Makes sure the storm did reach home at least once; otherwise the reopening branch would have
    // gone untested.
    EXPECT_GT(returnsHome, 0);
}

} // namespace
} // namespace app_test

/*
 * Plays the feeding game, in which meat and toys are thrown across the screen and tapped into the
 * dinosaur's mouth, and checks launches, endings, sounds and the tutorial. SetUp() loads a
 * catalogue, without which nothing is launched, and startGame() picks a run with or without the
 * tutorial. The tests then tick frames one by one, find the flying items by their tag and tap
 * them. Launched and ended items are counted apart, and the game finishes when thirty have ended,
 * whether eaten or flown off.
 */
#include "GameTestFixture.h"

#include "core/UserDataManager.h"
#include "engine/base/String.h"
#include "engine/core/TransitionScene.h"
#include "engine/layout/AnimationManager.h"
#include "games/GameFeed.h"

#include <algorithm>
#include <random>

namespace game_test {
namespace {

constexpr const char* kCatalogue = R"({"album_list":[{"album_item_id":1,"lang":"en"}]})";

class GameFeedTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        DataManager::shareInstance()->parseData(kCatalogue);
    }
    void TearDown() override {
        // The scene maker is global, and one test's maker holds a reference to a local list, so it
        // must be removed before a later test can call it.
        GameBaseScene::setSceneMakerForTests({});
        GameTest::TearDown();
    }
    GameFeed* startGame(bool tutorialDone) {
        // The flag has to be stored before the game is created. Passing false does not clear a
        // flag that is already set, so within a test the runs with the tutorial must come before
        // those without it.
        if (tutorialDone) {
            UserDataManager::it()->setTutorialPlayed(UserDataManager::kTutorialFeedGame);
        }
        GameFeed* game = GameFeed::create(0);
        EXPECT_NE(game, nullptr);
        if (game != nullptr) {
            runScene(game);
        }
        return game;
    }
    [[nodiscard]] long timesPlayed(const std::string& path) const {
        const std::vector<std::string> played = playedEffects();
        return std::count(played.begin(), played.end(), path);
    }
    static std::vector<engine::Node*> items(GameFeed* game) {
        std::vector<engine::Node*> found;
        // A tapped item loses this tag at once, so the list holds only items that can still be
        // tapped.
        GavoUtil::findAllChildsByTag(game->getRootNode(), GameFeed::kFoodTag, found);
        return found;
    }
    static std::string foodOf(const engine::Node* item) {
        const auto* text = dynamic_cast<const engine::String*>(item->getUserObject(GameFeed::kFoodKey));
        return text != nullptr ? text->getText() : "";
    }
    static bool onScreen(const engine::Node* item) {
        // The margin of 20 is measured to the item's centre and keeps taps away from the window's
        // edges, where an item is just entering or leaving.
        const engine::Vec2 at = centreOf(item);
        return at.x > 20.f && at.x < winSize().width - 20.f && at.y > 20.f && at.y < winSize().height - 20.f;
    }
    // Taps every tappable item that is well inside the window; how many were tapped.
    static int tapVisibleItems(GameFeed* game) {
        int tapped = 0;
        // The list is a copy made before the first tap, so items losing their tag during the loop
        // do not disturb it.
        for (engine::Node* item : items(game)) {
            if (onScreen(item)) {
                tap(centreOf(item));
                ++tapped;
            }
        }
        return tapped;
    }
    static std::string runningTimeline(GameFeed* game) {
        engine::Node* dino = GavoUtil::findFirstChildByTag(game->getRootNode(), "spDino", false);
        auto* timelines =
            dino != nullptr ? dynamic_cast<engine::AnimationManager*>(dino->getUserObject()) : nullptr;
        // Empty stands both for a dinosaur that is missing and for one whose timeline has ended.
        return timelines != nullptr ? timelines->getRunningTimelineName() : "";
    }
};

TEST_F(GameFeedTest, WithoutItsAlbumInTheCatalogueTheSceneLaunchesNothing) {
    if (!requireAssets()) {
        return;
    }
    // Undoes the catalogue that SetUp() loaded. The dinosaur and the menu must still be there;
    // only the launches and their sounds stay away.
    DataManager::shareInstance()->clearDatas();
    GameFeed* game = startGame(true);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(runningTimeline(game), "mov");
    tickFor(6.f);
    EXPECT_EQ(game->getShotCount(), 0);
    EXPECT_TRUE(items(game).empty());
    EXPECT_EQ(timesPlayed("sound/feed/shook.mp3"), 0);
    EXPECT_EQ(timesPlayed("sound/dinointro/add_short_1.mp3"), 0);
    EXPECT_NE(findTagged(game, GameBaseScene::kGameMenuTag), nullptr);
}

TEST_F(GameFeedTest, ThirtyItemsAreLaunchedAtShrinkingIntervals) {
    if (!requireAssets()) {
        return;
    }
    GameFeed* game = startGame(true);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(timesPlayed("sound/dinointro/add_short_1.mp3"), 1);
    EXPECT_NE(game->getIntroEffectId(), 0u);
    EXPECT_EQ(playedMusic(), std::vector<std::string>{"sound/feed/bgmfeed.mp3"});
    // The frame of each launch.
    std::vector<int> launches = {0};
    // The last launch is due after 3 x 1 + 2 x 0.8 + 24 x 0.5 = 16.6 seconds. Running for 25
    // leaves more than eight seconds in which a 31st would show up.
    for (int frame = 1; frame < 60 * 25; ++frame) {
        tick();
        if (game->getShotCount() > static_cast<int>(launches.size())) {
            launches.push_back(frame);
        }
    }
    ASSERT_EQ(game->getShotCount(), 30);
    ASSERT_EQ(launches.size(), 30u);
    // 1 s after each of the first three, 0.8 s after the 4th and 5th, then 0.5 s.
    for (std::size_t shot = 1; shot < launches.size(); ++shot) {
        SCOPED_TRACE(shot);
        const float interval = shot < 4 ? 1.f : shot < 6 ? 0.8f : 0.5f;
        EXPECT_NEAR(static_cast<float>(launches[shot] - launches[shot - 1]) * kFrame, interval,
                    1.5f * kFrame);
    }
    EXPECT_EQ(timesPlayed("sound/feed/shook.mp3"), 30);
}

TEST_F(GameFeedTest, ToysComeOnlyAfterTheTutorialAtAboutThreeInTen) {
    if (!requireAssets()) {
        return;
    }
    // During the tutorial the one item is meat, whatever the draw.
    for (std::int64_t seed : {1, 2, 3, 4, 5, 6}) {
        // Several seeds are tried so that meat cannot come up by a lucky draw alone.
        SCOPED_TRACE(seed);
        GavoRandom::seedFromSeconds(seed);
        GameFeed* game = startGame(false);
        ASSERT_NE(game, nullptr);
        tickFor(2.f);
        const std::vector<engine::Node*> flying = items(game);
        ASSERT_EQ(flying.size(), 1u);
        EXPECT_EQ(foodOf(flying[0]), "o");
        EXPECT_EQ(game->getShotCount(), 1);
        engine::Director::getInstance().resetForTests();
        engine::Director::getInstance().setOpenGLView(&engine::GLView::getInstance());
    }
    int toys = 0;
    int all = 0;
    for (std::int64_t seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        GavoRandom::seedFromSeconds(seed);
        GameFeed* game = startGame(true);
        ASSERT_NE(game, nullptr);
        for (int frame = 0; frame < 60 * 18; ++frame) {
            for (engine::Node* item : items(game)) {
                // An item stays in flight for many frames, so it is tagged when first seen and
                // counted once.
                if (!item->hasTagStr("counted")) {
                    item->addTagStr("counted");
                    const std::string food = foodOf(item);
                    EXPECT_TRUE(food == "o" || food == "x") << food;
                    toys += food == "x" ? 1 : 0;
                    ++all;
                }
            }
            tick();
        }
        engine::Director::getInstance().resetForTests();
        engine::Director::getInstance().setOpenGLView(&engine::GLView::getInstance());
    }
    EXPECT_EQ(all, 90);
    // At three in ten, 90 items give about 27 toys; the limits lie 13 to either side, roughly
    // three standard deviations, so they allow for chance but not for a different rate.
    EXPECT_GE(toys, 14);
    EXPECT_LE(toys, 40);
}

TEST_F(GameFeedTest, TheThirtiethEndingFinishesOnceAfterItsDelay) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        const char* name;
        bool eat;
        float burpAfter; // seconds from the 30th ending to the burp
    };
    const Row rows[] = {{"all flown off", false, 0.1f}, {"all eaten", true, 1.1f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<int> requests;
        // The maker records the index asked for and returns null, so no scene replaces the game
        // and the row can go on watching it. The list belongs to the row, and the next row
        // installs a maker with its own.
        GameBaseScene::setSceneMakerForTests([&](int, int index, bool) -> GameBaseScene* {
            requests.push_back(index);
            return nullptr;
        });
        GameFeed* game = startGame(true);
        ASSERT_NE(game, nullptr);
        int endedFrame = -1;
        int burpFrame = -1;
        int completeFrame = -1;
        int eaten = 0;
        for (int frame = 0; frame < 60 * 40; ++frame) {
            if (row.eat) {
                eaten += tapVisibleItems(game);
            }
            tick();
            if (endedFrame < 0 && game->getEndedCount() == 30) {
                endedFrame = frame;
                // Sounds from the feeding are dropped here, so the burp and the closing sound are
                // counted from the thirtieth ending on.
                audio().clearCalls();
            }
            if (endedFrame >= 0 && burpFrame < 0 && timesPlayed("sound/feed/burp.mp3") == 1) {
                burpFrame = frame;
            }
            if (completeFrame < 0 && game->getCompleteNode()->isVisible()) {
                completeFrame = frame;
            }
        }
        ASSERT_GE(endedFrame, 0);
        EXPECT_EQ(game->getShotCount(), 30);
        EXPECT_EQ(game->getEndedCount(), 30);
        // A tap takes an item's tag away, so thirty taps mean thirty different items, none of them
        // missed.
        EXPECT_EQ(eaten, row.eat ? 30 : 0);
        ASSERT_GE(burpFrame, 0);
        EXPECT_NEAR(static_cast<float>(burpFrame - endedFrame) * kFrame, row.burpAfter, 2.5f * kFrame);
        // If the closing picture never showed, completeFrame would still be -1; the difference
        // would then be negative and fail here.
        EXPECT_NEAR(static_cast<float>(completeFrame - burpFrame) * kFrame, 3.f, 2.5f * kFrame);
        EXPECT_EQ(timesPlayed("sound/feed/burp.mp3"), 1);
        EXPECT_EQ(timesPlayed(game->getCompleteSoundPath()), 1);
        EXPECT_EQ(requests, std::vector<int>{1});
        engine::Director::getInstance().resetForTests();
        engine::Director::getInstance().setOpenGLView(&engine::GLView::getInstance());
        audio().clearCalls();
    }
}

TEST_F(GameFeedTest, EatenMeatChewsAndAToyMakesAFace) {
    if (!requireAssets()) {
        return;
    }
    GameFeed* game = startGame(true);
    ASSERT_NE(game, nullptr);
    bool sawMeat = false;
    bool sawToy = false;
    for (int frame = 0; frame < 60 * 17 && !(sawMeat && sawToy); ++frame) {
        tick();
        for (engine::Node* item : items(game)) {
            const std::string food = foodOf(item);
            // Skips items not yet well inside the window and kinds already tried, so one meat and
            // one toy are tapped in whatever order they come.
            if (!onScreen(item) || (food == "o" ? sawMeat : sawToy)) {
                continue;
            }
            audio().clearCalls();
            tap(centreOf(item));
            EXPECT_FALSE(item->hasTagStr(GameFeed::kFoodTag));
            EXPECT_EQ(playedEffects(), std::vector<std::string>{"sound/feed/pogak.mp3"});
            const int ended = game->getEndedCount();
            tickFor(0.45f);
            const engine::Vec2 mouth =
                GavoUtil::findFirstChildByTag(game->getRootNode(), "spDinoArea", false)->getPosition();
            EXPECT_NEAR(item->getPosition().x, mouth.x, 0.5f);
            EXPECT_NEAR(item->getPosition().y, mouth.y, 0.5f);
            EXPECT_EQ(game->getEndedCount(), ended + 1);
            // The food code doubles as the name of the dinosaur's timeline: "o" for eating meat,
            // "x" for the face made at a toy.
            EXPECT_EQ(runningTimeline(game), food);
            EXPECT_EQ(timesPlayed(food == "o" ? "sound/feed/omnomnom.mp3" : "sound/feed/mmm.mp3"), 1);
            (food == "o" ? sawMeat : sawToy) = true;
            // The list was taken before the 0.45 seconds of flight and may be out of date by now,
            // so the outer loop fetches a new one.
            break;
        }
    }
    EXPECT_TRUE(sawMeat);
    EXPECT_TRUE(sawToy);
}

TEST_F(GameFeedTest, TappingTheDinosaurOnlyReplaysItsMove) {
    if (!requireAssets()) {
        return;
    }
    GameFeed* game = startGame(true);
    ASSERT_NE(game, nullptr);
    tickFor(1.5f); // "mov" has ended
    ASSERT_EQ(runningTimeline(game), "");
    audio().clearCalls();
    const int shots = game->getShotCount();
    tap(centreOf(GavoUtil::findFirstChildByTag(game->getRootNode(), "spDinoArea", false)));
    EXPECT_EQ(runningTimeline(game), "mov");
    EXPECT_TRUE(playedEffects().empty());
    EXPECT_EQ(game->getShotCount(), shots);
    EXPECT_EQ(game->getEndedCount(), 0);
}

TEST_F(GameFeedTest, FirstPlayHoldsTheMeatUnderTheArrowUntilItIsTapped) {
    if (!requireAssets()) {
        return;
    }
    GameFeed* game = startGame(false);
    ASSERT_NE(game, nullptr);
    engine::Node* arrow = GavoUtil::findFirstChildByTag(game->getRootNode(), "spArrow", false);
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->isVisible());
    tickFor(3.f);
    std::vector<engine::Node*> flying = items(game);
    ASSERT_EQ(flying.size(), 1u);
    engine::Node* meat = flying[0];
    const engine::Vec2 held = meat->getPosition();
    EXPECT_GT(held.x, -200.f);
    // The bound works out to 0, so the meat is held with x between -200 and 0.
    EXPECT_LT(held.x, -200.f + 0.1f * 2000.f); // stopped within a check of crossing -200
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_NEAR(arrow->getPosition().y, held.y, 0.5f);
    // The arrow swings up to 30 to the left of a spot 90 to the right of the meat; the extra 0.5
    // allows for rounding.
    EXPECT_GE(arrow->getPosition().x, held.x + 90.f - 30.5f);
    EXPECT_LE(arrow->getPosition().x, held.x + 90.f + 0.5f);
    tickFor(5.f);
    EXPECT_EQ(meat->getPosition(), held);
    EXPECT_EQ(game->getShotCount(), 1);
    EXPECT_FALSE(UserDataManager::it()->getTutorialPlayed(UserDataManager::kTutorialFeedGame));

    tap(centreOf(meat));
    EXPECT_TRUE(game->isTutorialDone());
    EXPECT_TRUE(UserDataManager::it()->getTutorialPlayed(UserDataManager::kTutorialFeedGame));
    EXPECT_EQ(GavoUtil::findFirstChildByTag(game->getRootNode(), "spArrow", false), nullptr);
    EXPECT_EQ(game->getShotCount(), 2);
    tickFor(0.45f);
    // The held meat flew on into the mouth and counts.
    EXPECT_EQ(game->getEndedCount(), 1);
    EXPECT_EQ(runningTimeline(game), "o");
    tickFor(1.f);
    // The tap launched the second item, and the early interval is one second, so after 1.45
    // seconds there are three and not yet four.
    EXPECT_EQ(game->getShotCount(), 3);
}

TEST_F(GameFeedTest, LeavingAtAnyMomentLeavesNoTimersActionsOrSoundsBehind) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        const char* name;
        bool tutorialDone;
        std::function<void(GameFeed*)> play;
    };
    // The tutorial row has to stay first, because the rows after it store the flag that ends the
    // tutorial. At 21.7 seconds the last launch, due at 16.6, lies about five seconds back.
    const Row rows[] = {
        {"while the tutorial waits", false, [](GameFeed*) { tickFor(3.f); }},
        {"mid-stream", true,
         [](GameFeed* game) {
             tickFor(4.f);
             tapVisibleItems(game);
             tick();
         }},
        {"while the finish waits", true, [](GameFeed*) { tickFor(21.7f); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Loads left over from earlier are finished and dropped before counting, so they are not
        // blamed on this game.
        deliverAsyncTextures();
        engine::TextureCache::getInstance().removeUnusedTextures();
        const std::size_t texturesBefore = engine::TextureCache::getInstance().getTextureCount();
        GameFeed* game = startGame(row.tutorialDone);
        ASSERT_NE(game, nullptr);
        row.play(game);
        {
            const auto nodes = collectNodes(game);
            ASSERT_GT(leftoverActions(nodes) + leftoverTimers(nodes), 0u);
            engine::Director::getInstance().replaceScene(engine::Scene::create());
            tick();
            tick();
            engine::AutoreleasePool::getInstance().drain();
            EXPECT_EQ(leftoverActions(nodes), 0u);
            EXPECT_EQ(leftoverTimers(nodes), 0u);
        }
        audio().clearCalls();
        tickFor(5.f);
        EXPECT_TRUE(playedEffects().empty());
        deliverAsyncTextures();
        engine::TextureCache::getInstance().removeUnusedTextures();
        EXPECT_EQ(engine::TextureCache::getInstance().getTextureCount(), texturesBefore);
        engine::Director::getInstance().resetForTests();
        engine::Director::getInstance().setOpenGLView(&engine::GLView::getInstance());
    }
}

// Mixes aimed taps, random taps, flicks and the back button over several visits to the game. After
// each step the endings must not exceed the launches, nor the launches thirty.
TEST_F(GameFeedTest, StormOfTapsAndFlicksKeepsTheCountsWithinThirty) {
    if (!requireAssets()) {
        return;
    }
    GameBaseScene::setSceneMakerForTests(
        [](int, int, bool) -> GameBaseScene* { return GameFeed::create(0); });
    std::mt19937 random(20240619);
    std::uniform_real_distribution<float> x(0.f, 1024.f);
    std::uniform_real_distribution<float> y(0.f, 768.f);
    std::uniform_int_distribution<int> kind(0, 199);
    std::uniform_int_distribution<int> frames(0, 12);
    GameFeed* game = startGame(false);
    ASSERT_NE(game, nullptr);
    int visits = 1;
    int mostEnded = 0;
    for (int step = 0; step < 5000; ++step) {
        // A transition is left to run its course. If the storm has ended up on any other scene, or
        // on none, the director is reset and a new game begins.
        if (dynamic_cast<GameFeed*>(runningScene()) == nullptr &&
            dynamic_cast<engine::TransitionScene*>(runningScene()) == nullptr) {
            engine::Director::getInstance().resetForTests();
            engine::Director::getInstance().setOpenGLView(&engine::GLView::getInstance());
            game = startGame(false);
            ASSERT_NE(game, nullptr);
            ++visits;
        }
        auto* running = dynamic_cast<GameFeed*>(runningScene());
        const int what = kind(random);
        // Of 200 draws, 80 tap the items, 80 tap anywhere, 39 flick and one presses back. With no
        // feeding game running, the first group falls through to a random tap.
        if (what < 80 && running != nullptr && running->getRootNode() != nullptr) {
            tapVisibleItems(running);
        } else if (what < 160) {
            tap(engine::Vec2(x(random), y(random)));
        } else if (what < 199) {
            drag(engine::Vec2(x(random), y(random)), engine::Vec2(x(random), y(random)), 3);
        } else {
            pressBack();
        }
        for (int i = frames(random); i > 0; --i) {
            tick();
        }
        deliverAsyncTextures();
        // The ticks may have replaced the scene, so the pointer from before them must not be used
        // again; the running scene is asked for anew.
        if (running = dynamic_cast<GameFeed*>(runningScene()); running != nullptr) {
            ASSERT_LE(running->getShotCount(), 30);
            ASSERT_LE(running->getEndedCount(), running->getShotCount());
            mostEnded = std::max(mostEnded, running->getEndedCount());
        }
    }
    EXPECT_GT(visits, 1);
    EXPECT_GT(mostEnded, 0);
}

} // namespace
} // namespace game_test

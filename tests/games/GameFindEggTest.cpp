/*
 * Plays the find-egg scene through simulated frames and taps, then reads back its node tree,
 * counters and recorded sounds. Tests that watch the opening put a game on the stage with
 * startGame; those about play use startPlaying, which also ticks past the walk-in and empties the
 * sound record. Taps are aimed through spotOf so that they hit an object and not a menu button. A
 * tap counts an object as collected at once, while the landed count follows when its hop ends, so
 * many checks hang on the exact time ticked between the two. Each test returns early when
 * requireAssets says no.
 */
#include "GameTestFixture.h"

#include "core/UserDataManager.h"
#include "engine/layout/AnimationManager.h"
#include "games/GameFindEgg.h"

#include <algorithm>
#include <functional>
#include <random>

namespace game_test {
namespace {

constexpr float kWalkInSeconds = 2.15f; // the objects can be tapped from 2.1 s
constexpr const char* kAsk = "sound/egg/maiaegg_en.mp3";
constexpr const char* kHop = "sound/egg/shooo.mp3";
constexpr const char* kBoing = "sound/toothbrush/boing3.mp3";

class GameFindEggTest : public GameTest {
protected:
    // The scene maker is set through a static call, so it would outlive the test that installed
    // it. One of these makers captures a local vector by reference, which is gone once the test
    // body has returned.
    void TearDown() override {
        GameBaseScene::setSceneMakerForTests({});
        GameTest::TearDown();
    }
    // A find-egg game on the stage; `tutorialPlayed` says whether an earlier
    // visit ended the arrow.
    GameFindEgg* startGame(bool tutorialPlayed = true) {
        // The flag is stored before the scene is created. Passing false leaves the stored flag as
        // it is and does not clear it, so a second visit can show what the first one saved.
        if (tutorialPlayed) {
            UserDataManager::it()->setTutorialPlayed(UserDataManager::kTutorialFindEggGame);
        }
        GameFindEgg* game = GameFindEgg::create(4);
        // A fatal ASSERT cannot be used in a function that returns a value. The null is handed on
        // instead, and the callers stop on it with their own ASSERT_NE.
        EXPECT_NE(game, nullptr);
        if (game != nullptr) {
            runScene(game);
        }
        return game;
    }
    GameFindEgg* startPlaying(bool tutorialPlayed = true) {
        GameFindEgg* game = startGame(tutorialPlayed);
        if (game != nullptr) {
            tickFor(kWalkInSeconds);
            // Drops the music, question and other sounds of the opening, so that timesPlayed
            // counts from the start of play.
            audio().clearCalls();
        }
        return game;
    }
    static engine::Node* object(GameFindEgg* game, int place) {
        return game->getObjects().at(static_cast<std::size_t>(place));
    }
    // A point on `target` on screen and away from the menu's buttons (top
    // left, and the sides' middle), from its top row down.
    static engine::Vec2 spotOf(engine::Node* target) {
        // Tries the inner points of a 10 by 10 grid, rows 9 down to 1 and columns 1 to 9, so a
        // point on the target's edge is never chosen. The first try is at 10% of the width and 90%
        // of the height.
        constexpr int kSteps = 10;
        const engine::Size size = target->getContentSize();
        const engine::Size window = winSize();
        for (int row = kSteps - 1; row > 0; --row) {
            for (int column = 1; column < kSteps; ++column) {
                const engine::Vec2 spot =
                    target->convertToWorldSpace(engine::Vec2(size.width * static_cast<float>(column) / kSteps,
                                                             size.height * static_cast<float>(row) / kSteps));
                const float fx = spot.x / window.width;
                const float fy = spot.y / window.height;
                // On a 1024 by 768 window this bars x below about 164 or above 860 wherever y is
                // between about 292 and 476 or above 614. The right side is barred like the left.
                const bool nearMenu = (fx < 0.16f || fx > 0.84f) && ((fy > 0.38f && fy < 0.62f) || fy > 0.8f);
                if (fx > 0.02f && fx < 0.98f && fy > 0.02f && fy < 0.98f && !nearMenu) {
                    return spot;
                }
            }
        }
        // Reached when none of the 81 points qualifies. The centre has not passed the screen and
        // menu checks, so a tap there may miss the target.
        return centreOf(target);
    }
    static void tapObject(GameFindEgg* game, int place) { tap(spotOf(object(game, place))); }
    [[nodiscard]] long timesPlayed(const std::string& path) const {
        // Kept in a local so that begin() and end() belong to the same vector. The match is on the
        // whole path, and the count runs from the last clearCalls().
        const std::vector<std::string> played = playedEffects();
        return std::count(played.begin(), played.end(), path);
    }
    // The timelines hang on the layout root as its user object. A null root or a root without them
    // gives a text that equals no timeline name, so a comparison fails with a readable message
    // instead of crashing.
    static std::string runningTimeline(engine::Node* layoutRoot) {
        auto* timelines = layoutRoot != nullptr
                              ? dynamic_cast<engine::AnimationManager*>(layoutRoot->getUserObject())
                              : nullptr;
        return timelines != nullptr ? timelines->getRunningTimelineName() : std::string("(no timelines)");
    }
    static engine::Node* part(GameFindEgg* game, const char* tag) {
        return findTagged(game->getRootNode(), tag);
    }
};

TEST_F(GameFindEggTest, ObjectsWobbleAndTheSceneFitsEachScreen) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        WindowSize window;
        float layoutScale;
        // Tells which set of scenery must survive: the three sprites on narrow screens, the three
        // layers on the wide one.
        bool wide;
    };
    const Row rows[] = {
        {screenSizes()[0], 2.f, false},
        {screenSizes()[1], 1.40625f, false},
        {screenSizes()[2], 1.875f, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.window.name);
        setWindowSize(row.window.width, row.window.height);
        GameFindEgg* game = GameFindEgg::create(4);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->getGameType(), GameBaseScene::kTypeTouch);
        EXPECT_FLOAT_EQ(game->getLayoutScale(), row.layoutScale);
        EXPECT_FLOAT_EQ(game->getRootNode()->getScale(), row.layoutScale);
        ASSERT_EQ(game->getObjects().size(), 5u);
        // Window pixels divided by the layout scale give the width in layout points, the unit in
        // which the node positions below are expressed.
        const float logicalWidth = row.window.width / row.layoutScale;
        // Which of each pair of scenery nodes is left.
        for (const char* narrow : {"spWood", "spFloor", "spLeaf"}) {
            EXPECT_EQ(part(game, narrow) != nullptr, !row.wide) << narrow;
        }
        for (const char* layer : {"layerWood", "layerFloor", "layerLeaf"}) {
            engine::Node* node = part(game, layer);
            EXPECT_EQ(node != nullptr, row.wide) << layer;
            // On narrow screens the layer is expected to be null, so its visibility can only be
            // asked on the wide one.
            if (node != nullptr) {
                EXPECT_TRUE(node->isVisible()) << layer;
            }
        }
        engine::Node* background = part(game, "spBG");
        ASSERT_NE(background, nullptr);
        engine::Node* newFloor = part(game, "spNewFloor");
        ASSERT_NE(newFloor, nullptr);
        // On the wide screen the wood layer starts half the logical width left of its parent's
        // origin, and background and floor are stretched sideways until their scaled width equals
        // the logical width. On the others the background keeps its own width.
        if (row.wide) {
            EXPECT_FLOAT_EQ(part(game, "layerWood")->getPositionX(), -0.5f * logicalWidth);
            EXPECT_NEAR(background->getContentSize().width * background->getScaleX(), logicalWidth, 0.01f);
            EXPECT_NEAR(newFloor->getContentSize().width * newFloor->getScaleX(), logicalWidth, 0.01f);
        } else {
            EXPECT_FLOAT_EQ(background->getScaleX(), 1.f);
        }
        // This game is never put on the stage and no frame is ticked for it, so its pending
        // texture loads are delivered here, before the next window size is set.
        deliverAsyncTextures();
    }
    // The objects wobble from their own scale, wider and lower.
    setWindowSize(1024.f, 768.f);
    GameFindEgg* game = startGame();
    ASSERT_NE(game, nullptr);
    // Both start outside the range a wobble can reach, so the first frame replaces them.
    float widest = 0.f;
    float lowest = 2.f;
    for (int i = 0; i < 40; ++i) {
        tick();
        widest = std::max(widest, object(game, 1)->getScaleX());
        lowest = std::min(lowest, object(game, 1)->getScaleY());
        // Checked on each frame: the wobble may never pass 7% either way, with a little room for
        // float rounding. The two checks after the loop make sure it really moves, since an object
        // standing still at scale 1 would pass these limits too.
        EXPECT_LE(object(game, 1)->getScaleX(), 1.07f + 1e-4f);
        EXPECT_GE(object(game, 1)->getScaleY(), 0.93f - 1e-4f);
    }
    EXPECT_GT(widest, 1.05f);
    EXPECT_LT(lowest, 0.95f);
}

TEST_F(GameFindEggTest, TheMotherWalksInAsksAndOnlyThenTheObjectsCanBeTapped) {
    if (!requireAssets()) {
        return;
    }
    // startGame and not startPlaying, because the opening's music and question must still be in
    // the sound record.
    GameFindEgg* game = startGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(playedMusic(), std::vector<std::string>{"sound/egg/bgmbaby.mp3"});
    EXPECT_EQ(timesPlayed(kAsk), 1);
    engine::Node* dino = part(game, "ccbDino");
    ASSERT_NE(dino, nullptr);
    const float y = dino->getPositionY();
    EXPECT_EQ(runningTimeline(dino), "intro");
    // The first frame of an action starts it.
    tickFor(0.82f);
    EXPECT_NEAR(dino->getPositionX(), 724.f, 0.5f);
    tickFor(0.45f);
    EXPECT_NEAR(dino->getPositionX(), 724.f, 0.5f);
    // Still walking: a tap finds nothing.
    tapObject(game, 0);
    EXPECT_EQ(game->getCollectedCount(), 0);
    // A collected object loses this tag, so its presence shows that the early tap did not take the
    // object.
    EXPECT_TRUE(object(game, 0)->hasTagStr(GameFindEgg::kObjectTag));
    EXPECT_FALSE(game->isStarted());
    tickFor(0.85f);
    EXPECT_NEAR(dino->getPositionX(), 554.f, 0.5f);
    EXPECT_FLOAT_EQ(dino->getPositionY(), y);
    EXPECT_TRUE(game->isStarted());
    EXPECT_EQ(runningTimeline(dino), "mov");
    tapObject(game, 0);
    EXPECT_EQ(game->getCollectedCount(), 1);
}

TEST_F(GameFindEggTest, TheFirstPlayArrowBobsOverTheFifthObjectUntilAnyObjectIsTapped) {
    if (!requireAssets()) {
        return;
    }
    GameFindEgg* game = startPlaying(false);
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->isTutorialDone());
    engine::Node* arrow = part(game, "spArrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->isVisible());
    const engine::Vec2 fifth = object(game, 4)->getPosition();
    // Starting values far beyond any position, so that the first frame sets both.
    float lowest = 1e9f;
    float highest = -1e9f;
    for (int i = 0; i < 40; ++i) {
        tick();
        // The arrow moves up and down only: x stays 20 points right of the object, while y swings
        // between 60 and 90 points above it.
        EXPECT_FLOAT_EQ(arrow->getPositionX(), fifth.x + 20.f);
        lowest = std::min(lowest, arrow->getPositionY());
        highest = std::max(highest, arrow->getPositionY());
    }
    EXPECT_NEAR(highest, fifth.y + 90.f, 1.f);
    EXPECT_NEAR(lowest, fifth.y + 60.f, 1.f);
    // Another object than the one under the arrow ends it.
    const engine::RefPtr<engine::Node> keep(arrow);
    tapObject(game, 1);
    EXPECT_EQ(keep->getParent(), nullptr);
    EXPECT_TRUE(game->isTutorialDone());
    EXPECT_TRUE(UserDataManager::it()->getTutorialPlayed(UserDataManager::kTutorialFindEggGame));
    EXPECT_EQ(game->getCollectedCount(), 1);

    // The next visit shows no arrow.
    restartDirector();
    // Again false, so nothing here marks the tutorial as played. The missing arrow can only come
    // from what the tap of the first visit stored.
    game = startPlaying(false);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->isTutorialDone());
    EXPECT_FALSE(part(game, "spArrow")->isVisible());
}

TEST_F(GameFindEggTest, ObjectsHopIntoTheRowInTapOrderAndATapOnTheWayDoesNothing) {
    if (!requireAssets()) {
        return;
    }
    GameFindEgg* game = startPlaying();
    ASSERT_NE(game, nullptr);
    engine::Node* row = part(game, "layer1");
    ASSERT_NE(row, nullptr);
    // Indexes into getObjects() in the order they are tapped, chosen to differ from the list order
    // so that a landing place tied to the object's own index would show up.
    const int order[] = {3, 0, 4, 2, 1};
    // The places belong to the tap order and lie 40 points apart: x is -90 + 40 * k. Object 3,
    // tapped first, lands at -90, and object 1, tapped last, at 70. They are positions inside
    // layer1, which becomes the object's parent on the tap.
    const engine::Vec2 landing[] = {
        {-90.f, -170.f}, {-50.f, -170.f}, {-10.f, -170.f}, {30.f, -170.f}, {70.f, -170.f}};
    // The first hop, followed half way: it rises above its start before coming down.
    engine::Node* first = object(game, order[0]);
    // Read before the tap, because the hop changes the position.
    const engine::Vec2 start = first->getPosition();
    tapObject(game, order[0]);
    EXPECT_EQ(first->getParent(), row);
    EXPECT_FALSE(first->hasTagStr(GameFindEgg::kObjectTag));
    EXPECT_EQ(timesPlayed(kHop), 1);
    tickFor(0.1f);
    // A second tap on the flying object changes nothing.
    tap(centreOf(first));
    EXPECT_EQ(game->getCollectedCount(), 1);
    EXPECT_EQ(timesPlayed(kHop), 1);
    // 0.7 s after the tap the object is still in the air, so neither the landing sound nor the
    // landed count may have come. The next 0.35 s make it 1.05 s, by which time it is down.
    tickFor(0.6f);
    EXPECT_GT(first->getPositionY(), start.y);
    EXPECT_EQ(timesPlayed(kBoing), 0);
    EXPECT_EQ(game->getLandedCount(), 0);
    tickFor(0.35f);
    EXPECT_EQ(game->getLandedCount(), 1);
    EXPECT_EQ(timesPlayed(kBoing), 1);
    // An ordinary landing shows the normal effect. The other one is kept for the fifth landing.
    EXPECT_TRUE(part(game, "ccbNormalEffect")->isVisible());
    EXPECT_FALSE(part(game, "ccbEffect")->isVisible());
    EXPECT_EQ(runningTimeline(part(game, "ccbNormalEffect")), "effect");
    // The rest tapped quickly one after another.
    for (int k = 1; k < 5; ++k) {
        tapObject(game, order[k]);
        tickFor(0.1f);
    }
    EXPECT_EQ(game->getCollectedCount(), 5);
    // The last object was tapped 0.1 s before this, so even that one has had 1.1 s for its hop.
    tickFor(1.f);
    EXPECT_EQ(game->getLandedCount(), 5);
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        engine::Node* each = object(game, order[k]);
        EXPECT_EQ(each->getParent(), row);
        EXPECT_NEAR(each->getPositionX(), landing[k].x, 0.01f);
        EXPECT_NEAR(each->getPositionY(), landing[k].y, 0.01f);
    }
}

TEST_F(GameFindEggTest, TheLastLandingHatchesTheEggThanksAndCompletesOnce) {
    if (!requireAssets()) {
        return;
    }
    struct Request {
        int type;
        int index;
    };
    std::vector<Request> requests;
    // Notes what the game asks for and hands back a real scene, so that the move to the next game
    // can go through.
    GameBaseScene::setSceneMakerForTests([&](int type, int index, bool) -> GameBaseScene* {
        requests.push_back({type, index});
        return GameFindEgg::create(4);
    });
    // Set before the game is created. The thank-you voice is then expected in its "ko" file.
    setSelectedLocale("ko");
    GameFindEgg* game = startPlaying();
    ASSERT_NE(game, nullptr);
    for (int k = 0; k < 4; ++k) {
        tapObject(game, k);
    }
    tickFor(1.05f);
    EXPECT_EQ(game->getLandedCount(), 4);
    // Four landings are not enough: the mother must still run her waiting timeline, and no laugh
    // may have been heard.
    EXPECT_EQ(runningTimeline(part(game, "ccbDino")), "mov");
    EXPECT_EQ(timesPlayed("sound/egg/babylaugh1.mp3"), 0);
    tapObject(game, 4);
    tickFor(1.05f);
    EXPECT_EQ(game->getLandedCount(), 5);
    EXPECT_EQ(runningTimeline(part(game, "ccbDino")), "last");
    EXPECT_EQ(runningTimeline(part(game, "ccbEgg")), "last");
    EXPECT_TRUE(part(game, "ccbEffect")->isVisible());
    EXPECT_EQ(runningTimeline(part(game, "ccbEffect")), "effect");
    EXPECT_EQ(timesPlayed("sound/egg/babylaugh1.mp3"), 1);
    EXPECT_EQ(timesPlayed("sound/egg/thankyoumaia_ko.mp3"), 1);
    // Two seconds on the layout, then one before the completion screen.
    tickFor(2.9f);
    EXPECT_FALSE(game->getCompleteNode()->isVisible());
    // Leaves the completion's own sounds alone in the record, whose exact order is compared below.
    audio().clearCalls();
    tickFor(0.2f);
    EXPECT_TRUE(game->getCompleteNode()->isVisible());
    EXPECT_EQ(playedEffects(),
              (std::vector<std::string>{game->getCompleteSoundPath(), game->getCompleteVoicePath()}));
    // Taps on the landed objects change nothing.
    for (int k = 0; k < 5; ++k) {
        tap(centreOf(object(game, k)));
    }
    EXPECT_EQ(game->getCollectedCount(), 5);
    audio().clearCalls();
    // Long enough for the automatic move to the next game. The voice must not be heard a second
    // time, and just one scene may be asked for.
    tickFor(5.2f);
    EXPECT_EQ(timesPlayed(game->getCompleteVoicePath()), 0);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].type, GameBaseScene::kTypeTouch);
    // The game was created with index 4, so the next one is 5.
    EXPECT_EQ(requests[0].index, 5);
}

TEST_F(GameFindEggTest, LeavingAtAnyMomentLeavesNoTimersActionsOrSoundsBehind) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        const char* name;
        bool tutorialPlayed;
        // Brings the game to the moment at which it is left.
        std::function<void(GameFindEgg*)> play;
    };
    const Row rows[] = {
        {"while the mother walks in", true, [](GameFindEgg*) { tickFor(1.f); }},
        {"while the arrow bobs", false, [](GameFindEgg*) { tickFor(kWalkInSeconds + 0.2f); }},
        {"while an object hops", true,
         [](GameFindEgg* game) {
             tickFor(kWalkInSeconds);
             tapObject(game, 2);
             tickFor(0.3f);
         }},
        {"while the egg hatches", true,
         [](GameFindEgg* game) {
             tickFor(kWalkInSeconds);
             for (int k = 0; k < 5; ++k) {
                 tapObject(game, k);
             }
             // The hops take about a second, so all five objects have landed and the hatching is
             // under way, while the completion screen is still to come.
             tickFor(1.5f);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        restartDirector();
        deliverAsyncTextures();
        // Both counts are taken after pending loads are delivered and unused textures dropped. A
        // difference at the end then means that something still holds a texture of the game.
        engine::TextureCache::getInstance().removeUnusedTextures();
        const std::size_t texturesBefore = engine::TextureCache::getInstance().getTextureCount();
        GameFindEgg* game = startGame(row.tutorialPlayed);
        ASSERT_NE(game, nullptr);
        row.play(game);
        {
            // Gathered while the scene is up, because the same nodes are asked again after it has
            // gone. The surrounding block ends the list's life before the textures are counted.
            const auto nodes = collectNodes(game);
            // Something must be running at this moment, or finding nothing afterwards would prove
            // nothing.
            ASSERT_GT(leftoverActions(nodes) + leftoverTimers(nodes), 0u);
            engine::Director::getInstance().replaceScene(engine::Scene::create());
            tick();
            tick();
            engine::AutoreleasePool::getInstance().drain();
            EXPECT_EQ(leftoverActions(nodes), 0u);
            EXPECT_EQ(leftoverTimers(nodes), 0u);
        }
        audio().clearCalls();
        // Longer than the walk-in, a hop or the 3 s between the last landing and the completion
        // screen, so a callback left behind would have time to make a sound.
        tickFor(7.f);
        EXPECT_TRUE(playedEffects().empty());
        deliverAsyncTextures();
        engine::TextureCache::getInstance().removeUnusedTextures();
        EXPECT_EQ(engine::TextureCache::getInstance().getTextureCount(), texturesBefore);
    }
}

TEST_F(GameFindEggTest, StormOfTapsAndBackKeepsTheCountsConsistent) {
    if (!requireAssets()) {
        return;
    }
    // Whatever game is asked for, the answer is another find-egg scene, so the storm can go on
    // after a completion.
    GameBaseScene::setSceneMakerForTests(
        [](int, int, bool) -> GameBaseScene* { return GameFindEgg::create(4); });
    // A fixed seed makes a failing run repeatable.
    std::mt19937 random(20240614);
    std::uniform_real_distribution<float> x(0.f, 1024.f);
    std::uniform_real_distribution<float> y(0.f, 768.f);
    std::uniform_int_distribution<int> kind(0, 199);
    std::uniform_int_distribution<int> frames(0, 20);
    GameFindEgg* game = startGame(false);
    ASSERT_NE(game, nullptr);
    for (int step = 0; step < 5000; ++step) {
        if (dynamic_cast<GameFindEgg*>(runningScene()) == nullptr) {
            // The running scene may be a passing one between two games, so it gets 0.7 s to end
            // before the stage is built anew.
            tickFor(0.7f);
            if (dynamic_cast<GameFindEgg*>(runningScene()) == nullptr) {
                restartDirector();
                game = startGame(step % 2 == 0);
                ASSERT_NE(game, nullptr);
            }
        }
        auto* running = dynamic_cast<GameFindEgg*>(runningScene());
        // One draw in 200 presses back. Otherwise a second draw sends about half of the taps to an
        // object and the rest to a random point.
        if (kind(random) < 199) {
            if (running != nullptr && running->getRootNode() != nullptr && kind(random) < 100) {
                const auto& objects = running->getObjects();
                // Walks through the places in turn: with five objects, step 7 taps place 2.
                tap(centreOf(objects[static_cast<std::size_t>(step) % objects.size()]));
            } else {
                tap(engine::Vec2(x(random), y(random)));
            }
        } else {
            pressBack();
        }
        for (int i = frames(random); i > 0; --i) {
            tick();
        }
        // Looked up again because the ticks may have replaced the scene, which would leave the
        // earlier pointer stale.
        if (running = dynamic_cast<GameFindEgg*>(runningScene()); running != nullptr) {
            ASSERT_LE(running->getCollectedCount(), 5);
            // An object is counted as collected on the tap and as landed only later, so the landed
            // count can lag behind but never lead.
            ASSERT_LE(running->getLandedCount(), running->getCollectedCount());
        }
    }
}

} // namespace
} // namespace game_test

/*
 * Plays the running game frame by frame and checks the whole course: the chaser's roar, scrolling
 * scenery, pooled hurdles, jumps and falls, the cave and the completion screen. The helpers start
 * a game, tick until a condition holds, and jump over hurdles as a player would. Most tests first
 * wait for the run to begin, then either let it play or move scenery nodes by hand to reach a late
 * stage quickly. Positions are in layout points with the middle of the screen at x = 0, and at the
 * usual window the edges lie at -512 and 512. State is read from the game's counters, node tags
 * and the recorded sounds and log.
 */
#include "GameTestFixture.h"

#include "core/UserDataManager.h"
#include "engine/core/TransitionScene.h"
#include "engine/nodes/Sprite.h"
#include "games/GameRun.h"
#include "support/TempPath.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

namespace game_test {
namespace {

// At the fixture's 1024 x 768 window the layout's points are screen points.
constexpr float kHalfWidth = 512.f;
// The player stays at this x while the hurdles come to it, so hurdle positions are judged against
// it.
constexpr float kPlayerX = -100.f;
// The meeting window reaches a tenth of this width to either side of the player, which is from
// -117 to -83.
constexpr float kHurdleWidth = 170.f;
constexpr float kChaserWidth = 286.f; // 1.1 x the 260-point picture

class GameRunTest : public GameTest {
protected:
    // A run game on the stage; `tutorialPlayed` says whether an earlier visit
    // finished the jump tutorial.
    GameRun* startRun(int index = 1, bool tutorialPlayed = true) {
        if (tutorialPlayed) {
            UserDataManager::it()->setTutorialPlayed(UserDataManager::kTutorialRunGame);
        }
        GameRun* game = GameRun::create(index);
        EXPECT_NE(game, nullptr);
        if (game == nullptr) {
            return nullptr;
        }
        runScene(game);
        return game;
    }
    // Ticks until `done` holds; false when it did not within `seconds`.
    static bool tickUntil(const std::function<bool()>& done, float seconds) {
        // The condition is checked before each tick and once more after the last one, so a state
        // reached on the final frame still counts and one that already holds costs no tick.
        const int frames = static_cast<int>(seconds / kFrame);
        for (int i = 0; i < frames; ++i) {
            if (done()) {
                return true;
            }
            tick();
        }
        return done();
    }
    // The run begins only after the chaser's entrance, so anything that needs moving scenery or a
    // jump has to wait for it.
    static bool waitForRun(GameRun* game) {
        return tickUntil([game] { return game->isRunning(); }, 3.f);
    }
    static void tapBackground() { tap(engine::Vec2(512.f, 250.f)); }
    // Without a hurdle the result is far to the right, so a test for "closer than" stays false
    // instead of reading a null pointer.
    static float hurdleX(GameRun* game) {
        return game->getActiveHurdle() != nullptr ? game->getActiveHurdle()->getPosition().x : 1e9f;
    }
    static engine::Node* scenery(GameRun* game, const char* tag) {
        return findTagged(game->getRootNode(), tag);
    }
    // Counts from the last clearing of the recorded calls, so a test that cares only about later
    // sounds clears them first.
    [[nodiscard]] long timesPlayed(const std::string& path) const {
        const std::vector<std::string> played = playedEffects();
        return std::count(played.begin(), played.end(), path);
    }
    // Sends the first three front elements off screen in turn, so the last
    // stretch of scenery begins.
    static void clearFrontScenery(GameRun* game) {
        // The game must be running, since a tick is what notices that an element has left. One
        // element is moved per tick, which lets the lead pass to the next before that one is moved
        // as well.
        for (int i = 0; i < 3; ++i) {
            engine::Node* element = scenery(game, ("front" + std::to_string(i)).c_str());
            element->setPositionX(-2000.f);
            tick();
        }
    }
    // Plays on, jumping every hurdle, until `done` holds.
    static bool runJumpingUntil(GameRun* game, const std::function<bool()>& done, float seconds) {
        return tickUntil(
            [&] {
                const float x = hurdleX(game);
                // Jumps while the hurdle is between -80 and 20, just before the meeting window
                // that begins at -83. At 16.5 points a tick the hurdle is in this range for about
                // six ticks, so it is not stepped over. The "jump" tag is there only while the
                // dinosaur can jump, which prevents taps in the air.
                if (x < kPlayerX + 120.f && x > kPlayerX + 20.f && game->getPlayerDino()->hasTagStr("jump")) {
                    tapBackground();
                }
                return done();
            },
            seconds);
    }
};

TEST_F(GameRunTest, SceneFitsEachScreen) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        WindowSize window;
        float layoutScale;
        float designWidth;
        float backgroundScaleX;
    };
    // The design height stays at 768 and the width follows the window: a scale of 1.40625 turns
    // 1365.33 by 768 points into 1920 by 1080 pixels. The background is 1366 points wide, so only
    // the third row has to stretch it, by about 1.156.
    const Row rows[] = {
        {screenSizes()[0], 2.f, 1024.f, 1.f},
        {screenSizes()[1], 1.40625f, 1365.3334f, 1.f},
        {screenSizes()[2], 1.875f, 1578.6666f, 1578.6666f / 1366.f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.window.name);
        setWindowSize(row.window.width, row.window.height);
        // The window size has to be set before the game is created, because the layout is worked
        // out from it. The scene is not run here, so the positions are those before any action has
        // started.
        GameRun* game = GameRun::create(7);
        ASSERT_NE(game, nullptr);
        EXPECT_FLOAT_EQ(game->getLayoutScale(), row.layoutScale);
        EXPECT_NEAR(game->getDesignSize().width, row.designWidth, 0.01f);
        EXPECT_FLOAT_EQ(game->getDesignSize().height, 768.f);
        EXPECT_NEAR(scenery(game, "spBG")->getScaleX(), row.backgroundScaleX, 1e-4f);
        // The chaser waits just off the left edge, its shadow under it.
        const float chaserX = -row.designWidth * 0.5f - kChaserWidth * 0.5f;
        // At a design width of 1024 this is -512 - 143 = -655, which puts the right edge of the
        // picture exactly on the left edge of the screen.
        EXPECT_NEAR(game->getEnemyDino()->getPosition().x, chaserX, 0.01f);
        EXPECT_NEAR(scenery(game, "spEnemyShadow")->getPosition().x, chaserX, 0.01f);
        EXPECT_FLOAT_EQ(game->getPlayerDino()->getPosition().x, kPlayerX);
        // Three floors 1.1 screens wide, end to end, from the left edge at the latest.
        float floorX = std::min(-683.f, -row.designWidth * 0.5f);
        // The first floor starts at -683 on the narrower screens and further left, at -789.33, on
        // the widest one.
        for (const char* tag : {"floor0", "floor1", "floor2"}) {
            SCOPED_TRACE(tag);
            engine::Node* floor = scenery(game, tag);
            // The floor picture is 700 points wide, so a design width of 1024 gives a scale of
            // about 1.609 and a floor of 1126.4 points.
            EXPECT_NEAR(floor->getScaleX(), row.designWidth / 700.f * 1.1f, 1e-4f);
            EXPECT_NEAR(floor->getPosition().x, floorX, 0.05f);
            floorX += row.designWidth * 1.1f;
        }
        EXPECT_FALSE(scenery(game, "layerCave")->isVisible());
        EXPECT_NEAR(scenery(game, "layerCave")->getPosition().x, row.designWidth * 0.5f, 0.01f);
        EXPECT_EQ(game->getCaveLayer(), nullptr);
        // Waiting hurdles are hidden children of the game itself; they join the hurdle layer only
        // while in use.
        for (engine::Sprite* hurdle : game->getHurdlePool()) {
            ASSERT_NE(hurdle, nullptr);
            EXPECT_FALSE(hurdle->isVisible());
            EXPECT_EQ(hurdle->getParent(), game);
        }
    }
}

TEST_F(GameRunTest, ChaserRoarsAtTheStartThenTheRunBegins) {
    if (!requireAssets()) {
        return;
    }
    GameRun* game = startRun();
    ASSERT_NE(game, nullptr);
    // The first roar sounds as soon as the scene runs, before any tick of this test.
    EXPECT_EQ(timesPlayed("sound/run/roar2_short.mp3"), 1);
    EXPECT_FALSE(game->getPlayerDino()->hasTagStr("jump"));
    tickFor(0.3f);
    // Peeking in from the left edge, a little bigger.
    EXPECT_NEAR(game->getEnemyDino()->getPosition().x, -kHalfWidth - kChaserWidth * 0.2f, 0.01f);
    EXPECT_NEAR(game->getEnemyDino()->getScale(), 1.1f, 1e-4f);
    // It runs along its own ground line.
    EXPECT_FLOAT_EQ(game->getEnemyDino()->getPosition().y, -280.f);
    EXPECT_FALSE(game->isRunning());
    tickFor(0.3f);
    EXPECT_EQ(timesPlayed("sound/dinointro/add_short_2.mp3"), 1);
    ASSERT_TRUE(waitForRun(game));
    EXPECT_TRUE(game->getPlayerDino()->hasTagStr("jump"));
    // The chaser falls back once the run has begun, from -569.2 to -683.6, and shrinks to its
    // normal size.
    tickFor(0.3f);
    EXPECT_NEAR(game->getEnemyDino()->getPosition().x, -kHalfWidth - kChaserWidth * 0.6f, 0.01f);
    EXPECT_NEAR(game->getEnemyDino()->getScale(), 1.f, 1e-4f);
    EXPECT_FLOAT_EQ(game->getEnemyDino()->getPosition().y, -280.f);
    EXPECT_TRUE(findTagged(game->getPlayerDino(), "effect")->isVisible());
}

// One tick is measured for all layers together. Nearer layers move faster: the far clouds by 1.1,
// the hills by twice and the trees by three times that, and the floor by fifteen times.
TEST_F(GameRunTest, EachTickMovesEveryLayerAtItsOwnSpeed) {
    if (!requireAssets()) {
        return;
    }
    GameRun* game = startRun();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(waitForRun(game));
    engine::Node* floor = scenery(game, "floor0");
    const float floorBefore = floor->getPosition().x;
    // Waits for the floor's first movement, so the tick measured below is certain to be one that
    // scrolls.
    ASSERT_TRUE(tickUntil([&] { return floor->getPosition().x != floorBefore; }, 0.2f));
    struct Row {
        const char* name;
        engine::Node* node;
        float step;
    };
    engine::Node* cloud = game->getClouds().at(0);
    // Of the trees only the leading element and the one behind it move; the third stands still
    // until the lead passes on. A cloud moves by its own scale, so its expected step is read from
    // the node.
    const std::vector<Row> rows = {
        {"floor", floor, 16.5f},
        {"second floor", scenery(game, "floor1"), 16.5f},
        {"far clouds", scenery(game, "cloud0"), 1.1f},
        {"next far clouds", scenery(game, "cloud1"), 1.1f},
        {"hills", scenery(game, "back0"), 2.2f},
        {"trees", scenery(game, "front0"), 3.3000002f},
        {"next trees", scenery(game, "front1"), 3.3000002f},
        {"trees not yet moving", scenery(game, "front2"), 0.f},
        {"cloud at its own scale", cloud, cloud->getScaleX()},
    };
    // All positions are read before the tick, so the differences belong to the same frame.
    std::vector<float> before;
    for (const Row& row : rows) {
        before.push_back(row.node->getPosition().x);
    }
    tick();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_NEAR(before[i] - rows[i].node->getPosition().x, rows[i].step, 1e-3f);
    }
}

TEST_F(GameRunTest, SceneryElementsLeavingTheScreenHideAndWrap) {
    if (!requireAssets()) {
        return;
    }
    GameRun* game = startRun();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(waitForRun(game));
    tickFor(0.1f);
    // A floor that has left is put right behind the one ahead of it.
    engine::Node* floors[] = {scenery(game, "floor0"), scenery(game, "floor1"), scenery(game, "floor2")};
    // The width on screen is the 700-point picture times the floor's scale, and it is also the
    // distance between neighbouring floors.
    const float floorWidth = 700.f * floors[0]->getScaleX();
    // One point short of having left, so the next step of 16.5 takes it over the limit.
    floors[0]->setPositionX(-kHalfWidth - floorWidth + 1.f);
    tick();
    EXPECT_NEAR(floors[0]->getPosition().x, floors[2]->getPosition().x + floorWidth, 0.01f);
    // A cloud past the left edge comes back at the right.
    engine::Node* cloud = game->getClouds().at(0);
    // The cloud is put at its limit of -622, half its 220 points beyond the edge, and has to
    // reappear at the mirrored 622.
    cloud->setPositionX(-kHalfWidth - 110.f);
    tick();
    EXPECT_NEAR(cloud->getPosition().x, kHalfWidth + 110.f, 0.01f);
    // A scenery element past the left edge hides and the next one leads.
    engine::Node* hills = scenery(game, "back0");
    // Placed at -1211, one point before the limit of -1212, which a single step of 2.2 passes.
    hills->setPositionX(-kHalfWidth - 700.f + 1.f);
    tick();
    EXPECT_FALSE(hills->isVisible());
    EXPECT_EQ(game->getBackIndex(), 1);
    // The third element stood still until now. With the lead gone to the second it becomes the
    // follower and must start to move at the hills' speed.
    const float thirdHills = scenery(game, "back2")->getPosition().x;
    tick();
    EXPECT_NEAR(thirdHills - scenery(game, "back2")->getPosition().x, 2.2f, 1e-3f);
}

TEST_F(GameRunTest, HurdlesComeFromThePoolInTurnOneAtATime) {
    if (!requireAssets()) {
        return;
    }
    GameRun* game = startRun();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(waitForRun(game));
    std::vector<engine::Sprite*> order;
    // Four rounds on a pool of three show that the fourth hurdle is the first one used again.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The game is played with jumps throughout, as a fall would stop the run and delay the
        // next hurdle.
        ASSERT_TRUE(runJumpingUntil(
            game, [&] { return game->getActiveHurdle() != nullptr; }, 3.f));
        engine::Sprite* hurdle = game->getActiveHurdle();
        order.push_back(hurdle);
        EXPECT_EQ(game->getHurdleCount(), i + 1);
        EXPECT_EQ(hurdle->getParent(), game->getLayerHurdle());
        EXPECT_TRUE(hurdle->isVisible());
        EXPECT_TRUE(hurdle->hasTagStr("enable"));
        // The hurdle enters at the right edge and may already have moved by up to two steps when
        // it is seen, so anything from about 479 to 512 is accepted.
        EXPECT_NEAR(hurdle->getPosition().x, kHalfWidth - 16.5f, 16.6f);
        EXPECT_FLOAT_EQ(hurdle->getPosition().y, -235.f);
        ASSERT_NE(game->getActiveStar(), nullptr);
        EXPECT_TRUE(game->getActiveStar()->isVisible());
        // While it is on its way no other comes, however long that takes.
        game->makeHurdle(0.8f);
        EXPECT_EQ(game->getHurdleCount(), i + 1);
        // The hurdle is used up only once it has left the screen; then it is hidden and handed
        // back to the game for its next turn.
        ASSERT_TRUE(runJumpingUntil(
            game, [&] { return game->getActiveHurdle() == nullptr; }, 4.f));
        EXPECT_FALSE(hurdle->isVisible());
        EXPECT_EQ(hurdle->getParent(), game);
    }
    const auto& pool = game->getHurdlePool();
    EXPECT_EQ(order, (std::vector<engine::Sprite*>{pool[0], pool[1], pool[2], pool[0]}));
}

TEST_F(GameRunTest, HurdleMetOnTheGroundMakesThePlayerStumbleAndTheChaserRoar) {
    if (!requireAssets()) {
        return;
    }
    GameRun* game = startRun();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(waitForRun(game));
    ASSERT_TRUE(tickUntil([&] { return game->getActiveHurdle() != nullptr; }, 2.f));
    engine::Sprite* hurdle = game->getActiveHurdle();
    // Cleared before the meeting, so the roar counted below is the one for the fall and not the
    // one from the start.
    audio().clearCalls();
    ASSERT_TRUE(tickUntil([&] { return !game->isRunning(); }, 2.f));
    // Stopped inside the meeting window.
    EXPECT_GT(hurdle->getPosition().x, kPlayerX - 0.1f * kHurdleWidth);
    EXPECT_LT(hurdle->getPosition().x, kPlayerX + 0.1f * kHurdleWidth);
    // The hurdle loses its tag at the fall, so it cannot trip the player again when the run goes
    // on with it still in the window.
    EXPECT_FALSE(hurdle->hasTagStr("enable"));
    EXPECT_FALSE(game->getPlayerDino()->hasTagStr("jump"));
    EXPECT_FALSE(findTagged(game->getPlayerDino(), "effect")->isVisible());
    EXPECT_EQ(timesPlayed("sound/run/roar2_short.mp3"), 1);
    EXPECT_EQ(timesPlayed("sound/run/fall.mp3"), 1);
    EXPECT_EQ(timesPlayed("sound/run/help_en.mp3"), 1);
    EXPECT_EQ(timesPlayed("sound/run/dingling_high.mp3"), 1);
    // Taps do nothing while the dinosaur lies there.
    tapBackground();
    EXPECT_EQ(game->getJumpCount(), 0);
    // The whole world stands still during the fall, including the hurdle that caused it.
    const float stoppedAt = hurdle->getPosition().x;
    tickFor(0.5f);
    EXPECT_FLOAT_EQ(hurdle->getPosition().x, stoppedAt);
    EXPECT_NEAR(game->getEnemyDino()->getPosition().x, -kHalfWidth - kChaserWidth * 0.2f, 0.01f);
    // About 1.2 s later the run goes on; the hurdle passes without a second fall.
    ASSERT_TRUE(tickUntil([&] { return game->isRunning(); }, 1.f));
    EXPECT_TRUE(game->getPlayerDino()->hasTagStr("jump"));
    ASSERT_TRUE(tickUntil([&] { return game->getActiveHurdle() == nullptr; }, 2.f));
    // Still one of each: the rest of the hurdle's way past the player brings neither another fall
    // nor another bell.
    EXPECT_EQ(timesPlayed("sound/run/fall.mp3"), 1);
    EXPECT_EQ(timesPlayed("sound/run/dingling_high.mp3"), 1);
}

TEST_F(GameRunTest, JumpJustBeforeTheMeetingWindowClearsTheHurdleAndTheBellRingsOnce) {
    if (!requireAssets()) {
        return;
    }
    GameRun* game = startRun();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(waitForRun(game));
    // The tap comes at -50 at the latest start of the range: -83 plus two steps of 16.5, so the
    // dinosaur is off the ground before the window begins.
    ASSERT_TRUE(tickUntil([&] { return hurdleX(game) < kPlayerX + 0.1f * kHurdleWidth + 2.f * 16.5f; }, 3.f));
    audio().clearCalls();
    tapBackground();
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"sound/run/boing1.mp3"});
    engine::Node* star = game->getActiveStar();
    ASSERT_NE(star, nullptr);
    // Waits until the hurdle is beyond -117 and has therefore passed through the whole meeting
    // window.
    ASSERT_TRUE(tickUntil([&] { return hurdleX(game) < kPlayerX - 0.1f * kHurdleWidth; }, 1.f));
    EXPECT_TRUE(game->isRunning());
    // A cleared hurdle keeps its tag; only a fall takes it away.
    EXPECT_TRUE(game->getActiveHurdle()->hasTagStr("enable"));
    EXPECT_EQ(timesPlayed("sound/run/dingling_high.mp3"), 1);
    EXPECT_EQ(timesPlayed("sound/run/fall.mp3"), 0);
    // The star plays its touch and goes.
    tickFor(0.7f);
    EXPECT_FALSE(star->isVisible());
    // Back on the ground, the next jump has the other sound.
    ASSERT_TRUE(tickUntil([&] { return game->getPlayerDino()->hasTagStr("jump"); }, 1.f));
    EXPECT_FLOAT_EQ(game->getPlayerDino()->getPosition().y, -280.f);
    tapBackground();
    // Two taps in a row must give one jump, so the total is two with the one over the hurdle.
    tapBackground(); // in the air: no second jump
    EXPECT_EQ(timesPlayed("sound/run/boing2.mp3"), 1);
    EXPECT_EQ(game->getJumpCount(), 2);
}

TEST_F(GameRunTest, FirstVisitStopsTheWorldAtTheFirstHurdleUntilTheBackgroundIsTapped) {
    if (!requireAssets()) {
        return;
    }
    GameRun* game = startRun(1, false);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(waitForRun(game));
    // The background takes no taps yet.
    tapBackground();
    EXPECT_EQ(game->getJumpCount(), 0);
    engine::Node* arrow = findTagged(game->getRootNode(), "spArrow");
    ASSERT_NE(arrow, nullptr);
    // The world stops by itself when the first hurdle is near, and the arrow appears with it.
    ASSERT_TRUE(tickUntil([&] { return arrow->isVisible(); }, 3.f));
    const float stoppedAt = hurdleX(game);
    // The stop lies between -83 and -49, close in front of the meeting window, so a jump from
    // there is still in time.
    EXPECT_LT(stoppedAt, kPlayerX + 0.3f * kHurdleWidth);
    EXPECT_GT(stoppedAt, kPlayerX + 0.1f * kHurdleWidth);
    const float arrowY = arrow->getPosition().y;
    EXPECT_FLOAT_EQ(arrow->getPosition().x, kPlayerX);
    EXPECT_FLOAT_EQ(arrowY, -280.f + 90.f);
    // Without a tap the game waits as long as it takes: after two seconds the hurdle has not moved
    // and nothing is stored.
    tickFor(2.f);
    EXPECT_FLOAT_EQ(hurdleX(game), stoppedAt);
    tickFor(0.15f); // the arrow bobs meanwhile
    EXPECT_LT(arrow->getPosition().y, arrowY - 1.f);
    EXPECT_FALSE(game->isTutorialDone());
    EXPECT_FALSE(UserDataManager::it()->getTutorialPlayed(UserDataManager::kTutorialRunGame));

    // The one tap removes the arrow, stores the tutorial as played and makes the dinosaur jump. If
    // it only ended the tutorial, the hurdle would be met on the ground.
    tapBackground();
    EXPECT_EQ(findTagged(game->getRootNode(), "spArrow"), nullptr);
    EXPECT_TRUE(game->isTutorialDone());
    EXPECT_TRUE(UserDataManager::it()->getTutorialPlayed(UserDataManager::kTutorialRunGame));
    EXPECT_EQ(game->getJumpCount(), 1);
    // The jump clears the hurdle and the run goes on.
    ASSERT_TRUE(tickUntil([&] { return game->getActiveHurdle() == nullptr; }, 2.f));
    EXPECT_EQ(timesPlayed("sound/run/fall.mp3"), 0);
    EXPECT_TRUE(game->isRunning());
}

TEST_F(GameRunTest, LaterVisitsShowNoArrowAndTapsWorkFromTheStart) {
    if (!requireAssets()) {
        return;
    }
    GameRun* game = startRun(7, true);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(waitForRun(game));
    tapBackground();
    EXPECT_EQ(game->getJumpCount(), 1);
    // Waits until the first hurdle has passed the middle of the player, beyond the point where a
    // first visit would have stopped.
    ASSERT_TRUE(tickUntil([&] { return game->getHurdleCount() == 1 && hurdleX(game) < kPlayerX; }, 3.f));
    // On a later visit the arrow stays in the layout but hidden; it is removed only when the
    // tutorial ends.
    EXPECT_FALSE(findTagged(game->getRootNode(), "spArrow")->isVisible());
}

TEST_F(GameRunTest, NoHurdleAfterTheThirdFrontElementAndTheCaveWaitsForTheLastHurdle) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        const char* name;
        bool jumps; // else the last hurdle makes the dinosaur fall, and the run resumes after it
    };
    // Both ways past the last hurdle are tried, because the cave has to come after a jump as well
    // as after a fall and the pause that follows it.
    for (const Row& row : {Row{"jumped", true}, Row{"fallen over", false}}) {
        SCOPED_TRACE(row.name);
        GameRun* game = startRun();
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(waitForRun(game));
        // A hurdle has to be on its way before the scenery is cleared, since no further one is
        // made after that.
        ASSERT_TRUE(tickUntil([&] { return game->getActiveHurdle() != nullptr; }, 2.f));
        clearFrontScenery(game);
        EXPECT_EQ(game->getFrontIndex(), 3);
        EXPECT_TRUE(m_log.contains("frontidx : 3"));
        // The timer itself is gone, so no hurdle can be waiting to be made.
        EXPECT_FALSE(game->isScheduled("makeHurdle"));
        // The last trees leave the screen while the hurdle is still coming.
        scenery(game, "front3")->setPositionX(-kHalfWidth - 10.f);
        // The last trees are gone with this tick, but the cave is held back as long as a hurdle is
        // active.
        tick();
        EXPECT_EQ(game->getCaveLayer(), nullptr);
        const int hurdles = game->getHurdleCount();
        const auto caveCame = [&] { return game->getCaveLayer() != nullptr; };
        // Without taps the dinosaur falls over the hurdle, gets up and runs on until the cave
        // comes.
        ASSERT_TRUE(row.jumps ? runJumpingUntil(game, caveCame, 5.f) : tickUntil(caveCame, 5.f));
        // The log confirms that the row went the way its name says, a fall or no fall.
        EXPECT_EQ(m_log.contains("a fall at hurdle"), !row.jumps);
        EXPECT_EQ(game->getActiveHurdle(), nullptr);
        EXPECT_EQ(game->getHurdleCount(), hurdles);
        EXPECT_TRUE(game->getCaveLayer()->isVisible());
        // Nor does one come while the cave scrolls in.
        ASSERT_TRUE(tickUntil([&] { return game->isFinished(); }, 2.f));
        tickFor(1.f);
        EXPECT_EQ(game->getHurdleCount(), hurdles);
        for (engine::Sprite* hurdle : game->getHurdlePool()) {
            EXPECT_FALSE(hurdle->isVisible());
        }
        // The log is emptied so that an entry from this row cannot answer for the next one.
        m_log.clear();
        engine::Director::getInstance().resetForTests();
        engine::Director::getInstance().setOpenGLView(&engine::GLView::getInstance());
    }
}

TEST_F(GameRunTest, WholeRunEndsInTheCaveOnceWithThanksAndTheCompletionScreen) {
    if (!requireAssets()) {
        return;
    }
    GameRun* game = startRun(1, false);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(waitForRun(game));
    // On a first visit the run does not go on by itself, so the arrow has to be waited for and
    // answered before the jumping helper can take over.
    ASSERT_TRUE(tickUntil([&] { return findTagged(game->getRootNode(), "spArrow")->isVisible(); }, 3.f));
    tapBackground();
    // The scenery is not moved by hand here; the helper plays the full length, for which 40 s are
    // allowed.
    ASSERT_TRUE(runJumpingUntil(
        game, [&] { return game->getCaveLayer() != nullptr; }, 40.f));
    EXPECT_EQ(game->getFrontIndex(), 3);
    // Jumping is switched off when the cave appears, so taps can no longer disturb the ending.
    EXPECT_FALSE(game->getPlayerDino()->hasTagStr("jump"));
    // The cave scrolls in and stops with its layer 683 points left of the edge.
    ASSERT_TRUE(tickUntil([&] { return game->isFinished(); }, 3.f));
    // The cave layer ends at 512 - 683 = -171.
    EXPECT_FLOAT_EQ(game->getCaveLayer()->getPosition().x, kHalfWidth - 683.f);
    EXPECT_FALSE(game->isRunning());
    // The cave's goal and cover now sit in the root, where they were on screen.
    engine::Node* cover = findTagged(game->getRootNode(), "caveCover");
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->getParent(), game->getRootNode());
    // The cover sits at 470 inside the cave layer. Moved to the root it needs the layer's offset
    // added, 470 - 171 = 299, or it would jump on screen.
    EXPECT_FLOAT_EQ(cover->getPosition().x, 470.f + kHalfWidth - 683.f);
    audio().clearCalls();
    tickFor(1.1f);
    EXPECT_EQ(timesPlayed("sound/run/thankyoutiny_en.mp3"), 1);
    EXPECT_FLOAT_EQ(game->getPlayerDino()->getPosition().x, kHalfWidth);
    EXPECT_FLOAT_EQ(game->getPlayerDino()->getPosition().y, -160.f);
    // The completion is still hidden 3.1 s after the cave has stopped and shows by 4.2 s.
    tickFor(2.f);
    EXPECT_FALSE(game->getCompleteNode()->isVisible());
    tickFor(1.1f);
    EXPECT_TRUE(game->getCompleteNode()->isVisible());
    EXPECT_EQ(timesPlayed(game->getCompleteSoundPath()), 1);
    EXPECT_EQ(timesPlayed(game->getCompleteVoicePath()), 1);
    EXPECT_EQ(game->getFinishRunCount(), 1);
}

TEST_F(GameRunTest, FinalRunStartsOnceWhenAJumpEndsAfterTheCaveHasStopped) {
    if (!requireAssets()) {
        return;
    }
    GameRun* game = startRun();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(waitForRun(game));
    tickFor(0.5f);
    clearFrontScenery(game);
    // The last hurdle has to be gone before the last trees are sent off, otherwise the cave would
    // not come with the next tick.
    ASSERT_TRUE(runJumpingUntil(
        game, [&] { return game->getActiveHurdle() == nullptr; }, 4.f));
    scenery(game, "front3")->setPositionX(-kHalfWidth - 10.f);
    tick();
    ASSERT_NE(game->getCaveLayer(), nullptr);
    // A jump in the air when the cave came lands after the cave has stopped.
    game->getPlayerDino()->addTagStr("jump");
    // Less than 200 points remain before the cave stops, which is sooner than a jump started now
    // can end.
    ASSERT_TRUE(
        tickUntil([&] { return game->getCaveLayer()->getPosition().x < kHalfWidth - 683.f + 200.f; }, 2.f));
    tapBackground();
    EXPECT_EQ(game->getJumpCount(), 1);
    ASSERT_TRUE(tickUntil([&] { return game->isFinished(); }, 2.f));
    EXPECT_EQ(game->getFinishRunCount(), 1);
    tickFor(0.7f); // the jump ends
    // Both ways into the final run are taken once more by hand, and neither may start it a second
    // time.
    game->jumpFinished();
    game->finishRun();
    EXPECT_EQ(game->getFinishRunCount(), 1);
    audio().clearCalls();
    // Enough time for a second thanks or a stray roar to be heard, had another final run begun.
    tickFor(4.f);
    EXPECT_EQ(timesPlayed("sound/run/thankyoutiny_en.mp3"), 1);
    EXPECT_EQ(timesPlayed("sound/run/roar2_short.mp3"), 0);
}

TEST_F(GameRunTest, LeavingAtAnyMomentLeavesNoTimersActionsOrSoundsBehind) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        const char* name;
        bool tutorialPlayed;
        std::function<void(GameRun*)> play;
    };
    // Each row brings the game to a different stage, with other timers and actions active at the
    // moment of leaving.
    const Row rows[] = {
        {"while the chaser roars", true, [](GameRun*) { tickFor(0.4f); }},
        {"while running with a hurdle", true,
         [](GameRun* game) { tickUntil([&] { return game->getActiveHurdle() != nullptr; }, 3.f); }},
        {"in the air", true,
         [](GameRun* game) {
             waitForRun(game);
             tapBackground();
             tickFor(0.2f);
         }},
        {"while the dinosaur lies after a fall", true,
         [](GameRun* game) {
             waitForRun(game);
             tickUntil([&] { return game->getActiveHurdle() != nullptr && !game->isRunning(); }, 3.f);
         }},
        {"while the tutorial waits", false,
         [](GameRun* game) {
             tickUntil([&] { return findTagged(game->getRootNode(), "spArrow")->isVisible(); }, 4.f);
         }},
        {"during the final run", true,
         [](GameRun* game) {
             waitForRun(game);
             // Starts the final run directly, which spares the row the whole way to the cave.
             game->finishRun();
             tickFor(0.5f);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Textures left from the row before are dropped first, so the number at the end can be
        // compared with this one.
        engine::TextureCache::getInstance().removeUnusedTextures();
        const std::size_t texturesBefore = engine::TextureCache::getInstance().getTextureCount();
        GameRun* game = startRun(1, row.tutorialPlayed);
        ASSERT_NE(game, nullptr);
        row.play(game);
        {
            const auto nodes = collectNodes(game);
            // Something must be active before the scene is left, or finding nothing afterwards
            // would mean little.
            ASSERT_GT(leftoverActions(nodes) + leftoverTimers(nodes), 0u);
            engine::Director::getInstance().replaceScene(engine::Scene::create());
            // The ticks let the change of scene happen, and draining the pool releases objects
            // that were still waiting there, so the nodes are examined in their final state.
            tick();
            tick();
            engine::AutoreleasePool::getInstance().drain();
            EXPECT_EQ(leftoverActions(nodes), 0u);
            EXPECT_EQ(leftoverTimers(nodes), 0u);
        }
        // Sounds from before leaving are forgotten; in the five seconds that follow none may come
        // from the game that is gone.
        audio().clearCalls();
        tickFor(5.f);
        EXPECT_TRUE(playedEffects().empty());
        engine::TextureCache::getInstance().removeUnusedTextures();
        EXPECT_EQ(engine::TextureCache::getInstance().getTextureCount(), texturesBefore);
        engine::Director::getInstance().resetForTests();
        engine::Director::getInstance().setOpenGLView(&engine::GLView::getInstance());
    }
}

TEST_F(GameRunTest, MissingLayoutStillBringsUpTheSceneWithItsMenu) {
    if (!requireAssets()) {
        return;
    }
    // A broken stage layout found before the staged one; everything else is there.
    const std::string folder = testing_support::uniqueTempPath("broken-run") + "/";
    std::filesystem::create_directories(folder + "game_touch/02");
    // The stream is a temporary and closes at the end of the statement, so the file is fully
    // written before the game looks for it.
    std::ofstream(folder + "game_touch/02/02.ccbi", std::ios::binary) << "not a layout";
    // The order matters: the broken layout is found in the first folder, and whatever is not there
    // comes from the real assets.
    engine::FileUtils::getInstance().setSearchPaths({folder, assetRoot()});
    GameRun* game = GameRun::create(1);
    ASSERT_NE(game, nullptr);
    runScene(game);
    tick();
    EXPECT_TRUE(m_log.contains("02.ccbi"));
    // The menu must exist even without the stage, because it does not depend on the broken layout.
    EXPECT_NE(findTagged(game, GameBaseScene::kGameMenuTag), nullptr);
    // Taps and time must do no harm when the stage's nodes were never loaded, and no jump may be
    // counted.
    tapBackground();
    tickFor(2.f);
    EXPECT_EQ(game->getJumpCount(), 0);
}

TEST_F(GameRunTest, StormOfTapsDragsAndBackKeepsTheRunConsistent) {
    if (!requireAssets()) {
        return;
    }
    // A replay or a next game is answered with a run game as well, so the storm stays in this game
    // when a completion moves on.
    GameBaseScene::setSceneMakerForTests(
        [](int, int index, bool) -> GameBaseScene* { return GameRun::create(index == 7 ? 7 : 1); });
    // The same seed gives the same steps on each run, so a failure can be repeated.
    std::mt19937 random(20240612);
    std::uniform_real_distribution<float> x(0.f, 1024.f);
    std::uniform_real_distribution<float> y(0.f, 768.f);
    std::uniform_int_distribution<int> kind(0, 199);
    std::uniform_int_distribution<int> frames(0, 12);
    GameRun* game = startRun(1, false);
    ASSERT_NE(game, nullptr);
    int visits = 1;
    for (int step = 0; step < 5000; ++step) {
        if (dynamic_cast<GameRun*>(runningScene()) == nullptr &&
            dynamic_cast<engine::TransitionScene*>(runningScene()) == nullptr) {
            engine::Director::getInstance().resetForTests();
            engine::Director::getInstance().setOpenGLView(&engine::GLView::getInstance());
            // New visits switch between the two stages by the visit number, so that both are
            // played.
            game = startRun(visits % 2 == 0 ? 1 : 7, visits % 3 != 0);
            ASSERT_NE(game, nullptr);
            ++visits;
        }
        const int what = kind(random);
        // Out of 200 values 150 are taps, 49 are drags and one is the back button, which gives
        // about 25 back presses in 5000 steps.
        if (what < 150) {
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
        // Checks are made only when a run game is the current scene, as during a transition
        // another scene stands in its place.
        if (auto* running = dynamic_cast<GameRun*>(runningScene()); running != nullptr) {
            ASSERT_LE(running->getFinishRunCount(), 1);
            // The trees have four elements, front0 to front3, so the index may at most point just
            // behind the last.
            ASSERT_LE(running->getFrontIndex(), 4);
        }
    }
    // This class has no TearDown of its own that empties the scene maker, so the test does it
    // before the next one starts.
    GameBaseScene::setSceneMakerForTests({});
    // The storm has to have left the game at least three times, or it has tested little of
    // starting and leaving.
    EXPECT_GT(visits, 3);
}

} // namespace
} // namespace game_test

/*
 * Plays the heading game frame by frame, with taps at window positions and ticks instead of real
 * time, and reads the outcome from the scene's counters, tagged nodes and recorded sounds. The
 * fixture class loads a one-entry catalogue before each test and puts games and creatures in
 * place; the tests then check reach, both endings, the first-play tutorial, leaving midway and a
 * long random run. Creatures are parked at exact positions, so a hit depends on the numbers in the
 * test and not on walking time. Tests that start several games reset the director between them,
 * and a stored tutorial flag outlives a single game.
 */
#include "GameTestFixture.h"

#include "core/UserDataManager.h"
#include "engine/base/RefPtr.h"
#include "engine/core/TransitionScene.h"
#include "games/GameHeading.h"
#include "host/KdGameProperty.h"

#include <algorithm>
#include <random>

namespace game_test {
namespace {

// The only entry has id 7, the same number the completion asks the scene maker for when a game
// created with index 6 ends.
constexpr const char* kCatalogue = R"({"album_list":[{"album_item_id":7,"lang":"en"}]})";

class GameHeadingTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        DataManager::shareInstance()->parseData(kCatalogue);
    }
    // The scene maker is emptied before the base class tears down, because a test's maker may
    // capture its local variables by reference and must not outlive them.
    void TearDown() override {
        GameBaseScene::setSceneMakerForTests({});
        GameTest::TearDown();
    }
    // Passing false only skips setting the stored flag and does not clear it, so a test that has
    // finished the tutorial must clear it before it can start another first play. On a failed
    // creation the failure is recorded and null returned, which callers stop on with ASSERT_NE.
    GameHeading* startGame(bool tutorialDone) {
        if (tutorialDone) {
            UserDataManager::it()->setTutorialPlayed(UserDataManager::kTutorialHeadingGame);
        }
        GameHeading* game = GameHeading::create(6);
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
    // Returns a copy of the child list, so callers can remove creatures from the layer while they
    // loop over the result.
    static std::vector<engine::Node*> creatures(GameHeading* game) {
        std::vector<engine::Node*> found;
        for (engine::Node* child : game->getEnemyLayer()->getChildren()) {
            found.push_back(child);
        }
        return found;
    }
    // A creature of the game, held at `x` on its walking line.
    static engine::Node* creatureAt(GameHeading* game, float x) {
        // The new creature is taken to be the last child of the enemy layer. Its actions are
        // stopped before it is placed, since a walk still running would carry it away from `x` on
        // the next tick.
        game->makeEnemy();
        engine::Node* creature = creatures(game).back();
        creature->stopAllActions();
        creature->setPositionX(x);
        return creature;
    }
    // Taps well to one side of the middle: at a width of 1024 the left tap lands at 307.2 and the
    // right one at 716.8.
    static void headButt(bool left) {
        tap(engine::Vec2(winSize().width * (left ? 0.3f : 0.7f), winSize().height * 0.6f));
    }
};

// Two creatures stand ready in each row and the older one alone decides the outcome. If it is out
// of reach or on the other side, the tap misses even when the newer one stands close.
TEST_F(GameHeadingTest, OnlyTheOldestCreatureWithinReachOnTheTappedSideIsSentFlying) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        const char* name;
        bool left;
        float oldestX;
        float newerX;
        bool hit;
    };
    // The rows narrow down the reach: 249 is hit while 260 and -251 are not. A creature at exactly
    // 0 is not hit by a tap on the right.
    const Row rows[] = {
        {"right, within reach", false, 200.f, 100.f, true},
        {"right, just within reach", false, 249.f, 100.f, true},
        {"right, out of reach although the newer one is close", false, 260.f, 100.f, false},
        {"left, within reach", true, -200.f, -100.f, true},
        {"left, out of reach", true, -251.f, -100.f, false},
        {"the other side", true, 100.f, -100.f, false},
        {"right on the middle", false, 0.f, 100.f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameHeading* game = startGame(true);
        ASSERT_NE(game, nullptr);
        // The creature made at the start walks away: only ours stay.
        for (engine::Node* creature : creatures(game)) {
            creature->removeFromParent();
        }
        // The reference keeps the creature alive after the game has removed it, so its parent can
        // still be read at the end of the row. It must also be made first, as creation order is
        // what makes it the oldest.
        const engine::RefPtr<engine::Node> oldest(creatureAt(game, row.oldestX));
        engine::Node* newer = creatureAt(game, row.newerX);
        audio().clearCalls();
        headButt(row.left);
        EXPECT_EQ(game->getHitCount(), row.hit ? 1 : 0);
        // A struck creature loses its enemy tag at once, while it is still in flight, so the tag
        // tells the two creatures apart before the scene has moved on.
        EXPECT_EQ(!oldest->hasTagStr(GameHeading::kEnemyTag), row.hit);
        EXPECT_TRUE(newer->hasTagStr(GameHeading::kEnemyTag));
        EXPECT_EQ(timesPlayed("sound/heading/baam.mp3"), row.hit ? 1 : 0);
        // The dinosaur turns to the tapped side whether or not it hits.
        engine::Node* dino = GavoUtil::findFirstChildByTag(game->getRootNode(), "dinoMe", false);
        EXPECT_FLOAT_EQ(dino->getScaleX(), row.left ? 1.f : -1.f);
        if (row.hit) {
            tickFor(1.25f); // six turns of 0.2 s outlast the 0.8 s flight
            EXPECT_EQ(oldest->getParent(), nullptr) << "the blown creature is gone";
        }
        engine::Director::getInstance().resetForTests();
        engine::Director::getInstance().setOpenGLView(&engine::GLView::getInstance());
    }
}

TEST_F(GameHeadingTest, SeventhHitEndsTheGameAndTheCompletionFollowsOnce) {
    if (!requireAssets()) {
        return;
    }
    std::vector<int> requests;
    // Notes each requested index and makes no scene, so `game` can still be read after the
    // request.
    GameBaseScene::setSceneMakerForTests([&](int, int index, bool) -> GameBaseScene* {
        requests.push_back(index);
        return nullptr;
    });
    GameHeading* game = startGame(true);
    ASSERT_NE(game, nullptr);
    for (engine::Node* creature : creatures(game)) {
        creature->removeFromParent();
    }
    for (int hit = 1; hit <= 7; ++hit) {
        SCOPED_TRACE(hit);
        // Odd hits come from the right at 120 and even ones from the left at -120, both within
        // reach. Hit 2, for example, places a creature at -120 and taps the left side.
        creatureAt(game, hit % 2 == 0 ? -120.f : 120.f);
        headButt(hit % 2 == 0);
        EXPECT_EQ(game->getHitCount(), hit);
        EXPECT_EQ(game->isGameOver(), hit == 7);
        tick();
    }
    // Taken before one more creature is made by hand, so the total at the end may be higher by
    // exactly that one.
    const int made = game->getMadeCount();
    // Over: no more creatures, no more hits.
    creatureAt(game, 120.f);
    headButt(false);
    EXPECT_EQ(game->getHitCount(), 7);
    // The completion is due 1.5 s after the last hit, so it is looked for just before, at 1.4 s,
    // and just after, at 1.6 s.
    tickFor(1.4f);
    EXPECT_FALSE(game->getCompleteNode()->isVisible());
    tickFor(0.2f);
    EXPECT_TRUE(game->getCompleteNode()->isVisible());
    // A long wait gives a second completion, a second scene request or another creature time to
    // show up in the counts.
    tickFor(8.f);
    EXPECT_EQ(game->getMadeCount(), made + 1);
    EXPECT_EQ(timesPlayed(game->getCompleteSoundPath()), 1);
    EXPECT_EQ(requests, std::vector<int>{7});
}

TEST_F(GameHeadingTest, TenthBumpEndsTheGameWithTheCompletionAfterTheBounceOff) {
    if (!requireAssets()) {
        return;
    }
    GameBaseScene::setSceneMakerForTests([](int, int, bool) -> GameBaseScene* { return nullptr; });
    GameHeading* game = startGame(true);
    ASSERT_NE(game, nullptr);
    engine::Node* hitPart = GavoUtil::findFirstChildByTag(game->getRootNode(), "ccbMeHit", false);
    engine::Node* stopPart = GavoUtil::findFirstChildByTag(game->getRootNode(), "ccbMeStop", false);
    int frame = 0;
    int tenthFrame = -1;
    int completeFrame = -1;
    bool sawShake = false;
    // The loop does not stop at the tenth bump, so an eleventh would show in the final counts.
    // Nobody taps, which lets the creatures walk into the dinosaur.
    for (; frame < 60 * 40; ++frame) {
        tick();
        // Latched, because the hit picture has given way to the standing one by the time the loop
        // ends.
        sawShake = sawShake || hitPart->isVisible();
        if (tenthFrame < 0 && game->getBumpCount() == 10) {
            tenthFrame = frame;
        }
        if (completeFrame < 0 && game->getCompleteNode()->isVisible()) {
            completeFrame = frame;
        }
    }
    ASSERT_GE(tenthFrame, 0);
    EXPECT_TRUE(sawShake);
    EXPECT_TRUE(stopPart->isVisible()) << "the dinosaur stands again after the last bump";
    EXPECT_EQ(game->getBumpCount(), 10);
    EXPECT_EQ(game->getHitCount(), 0);
    EXPECT_TRUE(game->isGameOver());
    // Both moments are known only to whole frames, hence the slack of two and a half frames. Had
    // the completion never appeared, its frame would still be -1 and the difference negative,
    // which fails here too.
    EXPECT_NEAR(static_cast<float>(completeFrame - tenthFrame) * kFrame, 1.5f, 2.5f * kFrame);
    EXPECT_EQ(timesPlayed("sound/heading/ouch2.mp3"), 10);
    EXPECT_EQ(timesPlayed("sound/heading/hit.mp3"), 10);
    EXPECT_EQ(timesPlayed(game->getCompleteSoundPath()), 1);
}

TEST_F(GameHeadingTest, FirstPlayHoldsTheFirstCreatureCloseUnderTheArrowUntilATap) {
    if (!requireAssets()) {
        return;
    }
    for (std::int64_t seed : {1, 2, 3, 4}) {
        SCOPED_TRACE(seed);
        // Seeding has to come before the game starts, since the first creature is made at the
        // start.
        GavoRandom::seedFromSeconds(seed);
        GameHeading* game = startGame(false);
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(creatures(game).size(), 1u);
        engine::Node* creature = creatures(game)[0];
        // During the tutorial the creature comes from the right.
        EXPECT_FLOAT_EQ(creature->getPosition().x, 0.5f * game->getDesignSize().width);
        tickFor(5.f);
        const float held = creature->getPosition().x;
        // The creature must stop on the right side and within reach, or the tap further down could
        // not hit it.
        EXPECT_GT(held, 0.f);
        EXPECT_LT(held, 250.f);
        engine::Node* arrow = GavoUtil::findFirstChildByTag(game->getRootNode(), "spArrow", false);
        ASSERT_NE(arrow, nullptr);
        EXPECT_TRUE(arrow->isVisible());
        EXPECT_NEAR(arrow->getPosition().x, held + 50.f, 0.5f);
        // The arrow bobs, so only a range can be checked: its top is -145 + 160 = 15 and its
        // lowest point 30 below that, with half a point of slack at both ends.
        EXPECT_GE(arrow->getPosition().y, -145.f + 160.f - 30.5f);
        EXPECT_LE(arrow->getPosition().y, -145.f + 160.f + 0.5f);
        tickFor(3.f);
        EXPECT_FLOAT_EQ(creature->getPosition().x, held);
        EXPECT_EQ(game->getMadeCount(), 1);
        EXPECT_EQ(game->getBumpCount(), 0);

        // This single tap ends the tutorial, stores that it was played, strikes the held creature
        // and takes the arrow out of the scene.
        headButt(false);
        EXPECT_TRUE(game->isTutorialDone());
        EXPECT_TRUE(UserDataManager::it()->getTutorialPlayed(UserDataManager::kTutorialHeadingGame));
        EXPECT_EQ(game->getHitCount(), 1);
        EXPECT_EQ(GavoUtil::findFirstChildByTag(game->getRootNode(), "spArrow", false), nullptr);
        tickFor(2.1f);
        EXPECT_EQ(game->getMadeCount(), 2);
        engine::Director::getInstance().resetForTests();
        engine::Director::getInstance().setOpenGLView(&engine::GLView::getInstance());
        // The tap stored the tutorial as played, so it is cleared to give the next seed a first
        // play again.
        KdGameProperty::sharedInstance()->setBool("tutorial05", false);
    }
}

TEST_F(GameHeadingTest, LeavingAtAnyMomentLeavesNoTimersActionsOrSoundsBehind) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        const char* name;
        bool tutorialDone;
        std::function<void(GameHeading*)> play;
    };
    const Row rows[] = {
        {"while the tutorial holds a creature", false, [](GameHeading*) { tickFor(5.f); }},
        {"mid-blow", true,
         [](GameHeading* game) {
             creatureAt(game, 100.f);
             headButt(false);
             tickFor(0.3f);
         }},
        {"mid-bump", true, [](GameHeading*) { tickFor(4.3f); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Pending textures are delivered and unused ones dropped first, so that the number
        // compared at the end of the row does not depend on earlier loading.
        deliverAsyncTextures();
        engine::TextureCache::getInstance().removeUnusedTextures();
        const std::size_t texturesBefore = engine::TextureCache::getInstance().getTextureCount();
        GameHeading* game = startGame(row.tutorialDone);
        ASSERT_NE(game, nullptr);
        row.play(game);
        {
            // The nodes are listed while the scene still runs and examined after it has been
            // replaced. The block ends the list's life before textures are counted.
            const auto nodes = collectNodes(game);
            // Without something active at this moment the zero checks below would pass without
            // proving anything.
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

TEST_F(GameHeadingTest, StormOfTapsAndFlicksKeepsTheCountsWithinTheirEnds) {
    if (!requireAssets()) {
        return;
    }
    GameBaseScene::setSceneMakerForTests(
        [](int, int, bool) -> GameBaseScene* { return GameHeading::create(6); });
    // The fixed seed makes the sequence of steps repeatable, so a failing step can be reached
    // again.
    std::mt19937 random(20240623);
    std::uniform_real_distribution<float> x(0.f, 1024.f);
    std::uniform_real_distribution<float> y(0.f, 768.f);
    std::uniform_int_distribution<int> kind(0, 199);
    std::uniform_int_distribution<int> frames(0, 12);
    GameHeading* game = startGame(false);
    ASSERT_NE(game, nullptr);
    int visits = 1;
    int mostHits = 0;
    for (int step = 0; step < 5000; ++step) {
        // Anything other than this game or a transition means the player has left, and a new visit
        // begins.
        if (dynamic_cast<GameHeading*>(runningScene()) == nullptr &&
            dynamic_cast<engine::TransitionScene*>(runningScene()) == nullptr) {
            engine::Director::getInstance().resetForTests();
            engine::Director::getInstance().setOpenGLView(&engine::GLView::getInstance());
            game = startGame(false);
            ASSERT_NE(game, nullptr);
            ++visits;
        }
        const int what = kind(random);
        // Of the 200 values, 160 tap, 39 drag and one presses back, so 5000 steps hold about 25
        // back presses.
        if (what < 160) {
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
        // The scene is asked for afresh on each step, because `game` may have been replaced since
        // it was started.
        if (auto* running = dynamic_cast<GameHeading*>(runningScene()); running != nullptr) {
            ASSERT_LE(running->getHitCount(), 7);
            ASSERT_LE(running->getBumpCount(), 10);
            // A creature can be struck or can bump, not both and not twice, so the two counts
            // together never exceed the number made.
            ASSERT_LE(running->getHitCount() + running->getBumpCount(), running->getMadeCount());
            mostHits = std::max(mostHits, running->getHitCount());
        }
    }
    // Guards against a storm that did nothing: the game must have been left at least once and a
    // creature struck.
    EXPECT_GT(visits, 1);
    EXPECT_GT(mostHits, 0);
}

} // namespace
} // namespace game_test

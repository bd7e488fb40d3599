/*
 * Drives a running slot game of three looping reels through its whole round: build, spin, flick,
 * match, completion and leaving. The tests start a game, move time on with tick() or tickFor(),
 * and read the outcome from reel offsets, node visibility and the recorded sounds. Because that
 * sound record is shared, it is cleared right before the stretch a test wants to count. Tests that
 * loop over several games deliver pending textures, reset the director and set its view again
 * before the next one. Each test returns early when requireAssets() is false.
 */
#include "GameTestFixture.h"

#include "engine/core/TransitionScene.h"
#include "engine/nodes/Sprite.h"
#include "games/GameSlot.h"

#include <algorithm>
#include <random>
#include <set>

namespace game_test {
namespace {

// Height of one reel cell in content units. An offset of -k * kCell puts cell k in the window, so
// offsets here are zero or negative and cell 6 sits at -2202.
constexpr float kCell = 367.f;
constexpr float kSpinSeconds = 4.f; // the longest spin: 7 cells x 0.5 s + 0.3 s
// Wait after a match until the result node is visible and the ding has played. The next spin needs
// another 2.1 s, so it starts within 2.9 s of the match.
constexpr float kEffectSeconds = 0.8f;

// One game setup together with the values expected from it. The index goes to GameSlot::create(),
// and dinos sets the strip length: 4 gives reels of 12 cells, 3 gives 9.
struct Variant {
    const char* name;
    int index;
    int dinos;
    const char* firstName; // the name spoken for result 0
};
const Variant kVariants[] = {
    {"four dinosaurs", 5, 4, "sound/slot/08argent_en.mp3"},
    {"three dinosaurs", 10, 3, "sound/slot/duckanatotitan_en.mp3"},
};

// Helpers come in two kinds: those that bring a game to a known state, and those that translate
// between reel offsets, cells and 1-based dinosaur numbers. Results reported by the game are
// 0-based, so dinosaur 1 is result 0.
class GameSlotTest : public GameTest {
protected:
    void TearDown() override {
        // The scene maker outlives a single test, and one test installs a lambda that captures a
        // local vector by reference. Clearing it here keeps a later game from calling into a dead
        // stack frame.
        GameBaseScene::setSceneMakerForTests({});
        GameTest::TearDown();
    }
    GameSlot* startGame(int index) {
        GameSlot* game = GameSlot::create(index);
        // ASSERT_NE can't be used here, since it needs a function returning void. The null is
        // handed on, and the calling test asserts on the pointer before using it.
        EXPECT_NE(game, nullptr);
        if (game != nullptr) {
            runScene(game);
        }
        return game;
    }
    // Starts a game and waits out the opening spin. The sound record is emptied afterwards, so a
    // later count of turn.mp3 covers only spins that follow a match.
    GameSlot* startPlaying(int index) {
        GameSlot* game = startGame(index);
        if (game != nullptr) {
            tickFor(kSpinSeconds);
            audio().clearCalls();
        }
        return game;
    }
    [[nodiscard]] long timesPlayed(const std::string& path) const {
        const std::vector<std::string> played = playedEffects();
        return std::count(played.begin(), played.end(), path);
    }
    // Sums both scroll sounds because a settling reel may play either one; tests then need not
    // know which direction it ended up moving.
    [[nodiscard]] long scrollSounds() const {
        return timesPlayed("sound/slot/scroll_u.mp3") + timesPlayed("sound/slot/scroll_d.mp3");
    }
    // The 1-based dinosaur the reel shows in its window.
    static int shownDino(GavoScrollView* reel) {
        // Adding 0.5 before the cast rounds to the nearest cell, as the cast alone truncates. An
        // offset of -2200 gives 5.99, which would become cell 5, but 6.49 becomes 6 as wanted.
        const int cell = static_cast<int>(-reel->getContentOffset().y / kCell + 0.5f);
        return GameSlot::cellDino(reel, cell);
    }
    // The first cell of the middle copy that holds `dino` (1-based).
    static int middleCellOf(GameSlot* game, GavoScrollView* reel, int dino) {
        for (int k = game->getDinoCount(); k < 2 * game->getDinoCount(); ++k) {
            if (GameSlot::cellDino(reel, k) == dino) {
                return k;
            }
        }
        return -1;
    }
    // Brings every reel to rest on `dino` as a settle would.
    static void settleAllOn(GameSlot* game, int dino) {
        for (GavoScrollView* reel : game->getReels()) {
            reel->setContentOffset(
                engine::Vec2(0.f, -kCell * static_cast<float>(middleCellOf(game, reel, dino))), false);
            game->onScrollViewYScrollFinished(reel);
        }
    }
    // True only when no reel is locked. A false result therefore means at least one locked reel,
    // not three.
    static bool reelsTouchable(GameSlot* game) {
        for (GavoScrollView* reel : game->getReels()) {
            if (!reel->isTouchEnabled()) {
                return false;
            }
        }
        return true;
    }
    static engine::Node* layoutNode(GameSlot* game, const std::string& tag) {
        return GavoUtil::findFirstChildByTag(game->getRootNode(), tag, false);
    }
    // A fast flick along the reel's height.
    static void flick(GavoScrollView* reel, float dy) {
        // The point is given in the reel's own space, halfway up a 367-high cell, and converted
        // because the drag works in world coordinates. A positive dy moves the finger up.
        const engine::Vec2 from = reel->convertToWorldSpace(engine::Vec2(95.f, 183.f));
        drag(from, engine::Vec2(from.x, from.y + dy), 3);
    }
};

TEST_F(GameSlotTest, BuildsThreeReelsLoopingTheStripsOfAllDinosaursThreeTimes) {
    if (!requireAssets()) {
        return;
    }
    for (const Variant& variant : kVariants) {
        SCOPED_TRACE(variant.name);
        // The game is created but not run as a scene, so no spin has begun. That is why the reels
        // must still be closed to touch and rest at their starting offset.
        GameSlot* game = GameSlot::create(variant.index);
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(game->getDinoCount(), variant.dinos);
        const std::vector<int>& order = game->getBuildOrder();
        ASSERT_EQ(order.size(), static_cast<std::size_t>(variant.dinos));
        // A set drops duplicates, so equal sizes prove that no dinosaur occurs twice in the build
        // order.
        EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), order.size());
        ASSERT_EQ(game->getReels().size(), 3u);
        for (int j = 0; j < 3; ++j) {
            SCOPED_TRACE(j);
            GavoScrollView* reel = game->getReels()[static_cast<std::size_t>(j)];
            EXPECT_FLOAT_EQ(reel->getPosition().x, 90.f + 192.f * static_cast<float>(j));
            EXPECT_FLOAT_EQ(reel->getPosition().y, 61.f);
            EXPECT_EQ(reel->getParent(), layoutNode(game, "spPuzzle"));
            EXPECT_FALSE(reel->isTouchEnabled());
            EXPECT_FLOAT_EQ(reel->getContentSize().height, kCell * 3.f * static_cast<float>(variant.dinos));
            ASSERT_EQ(reel->getContainer()->getChildrenCount(), static_cast<std::size_t>(3 * variant.dinos));
            for (int k = 0; k < 3 * variant.dinos; ++k) {
                // The modulo makes cells k, k + n and k + 2n hold the same dinosaur, which lets a
                // reel jump by a whole strip unnoticed. The + 1 turns the 0-based order into a
                // 1-based dinosaur.
                EXPECT_EQ(GameSlot::cellDino(reel, k),
                          order[static_cast<std::size_t>(k % variant.dinos)] + 1);
            }
            // Before any spin the resting cell is counted in the first copy, while the offset
            // already lies one strip further on. With four dinosaurs and order[0] = 2, the cell is
            // 2 and the offset is -(2 + 4) * 367 = -2202.
            EXPECT_EQ(GameSlot::restingCell(reel), order[0]);
            EXPECT_FLOAT_EQ(reel->getContentOffset().y, -kCell * static_cast<float>(order[0]) -
                                                            kCell * static_cast<float>(variant.dinos));
        }
        deliverAsyncTextures();
    }
}

TEST_F(GameSlotTest, StartSpinsTheReelsToThreeDifferentDinosaursAndOpensThemToTouch) {
    if (!requireAssets()) {
        return;
    }
    for (const Variant& variant : kVariants) {
        SCOPED_TRACE(variant.name);
        GameSlot* game = startGame(variant.index);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(timesPlayed("sound/slot/turn.mp3"), 1);
        EXPECT_EQ(playedMusic(), std::vector<std::string>{"sound/slot/bgmscroll.mp3"});
        EXPECT_TRUE(reelsTouchable(game));
        tickFor(kSpinSeconds);
        std::set<int> shown;
        for (GavoScrollView* reel : game->getReels()) {
            const float y = reel->getContentOffset().y;
            // The reel must stop inside the middle copy, both ends included: from -1468 to -2936
            // with four dinosaurs.
            EXPECT_LE(y, -kCell * static_cast<float>(variant.dinos));
            EXPECT_GE(y, -2.f * kCell * static_cast<float>(variant.dinos));
            // Compares dinosaurs rather than cell numbers, so the check holds whichever copy the
            // resting cell is counted in.
            EXPECT_EQ(shownDino(reel), GameSlot::cellDino(reel, GameSlot::restingCell(reel)));
            shown.insert(shownDino(reel));
        }
        EXPECT_EQ(shown.size(), 3u);
        EXPECT_EQ(game->getFoundCount(), 0);
        GavoSoundManager::stopBackgroundMusic();
        deliverAsyncTextures();
        engine::Director::getInstance().resetForTests();
        engine::Director::getInstance().setOpenGLView(&engine::GLView::getInstance());
        // The next variant again expects exactly one turn sound and one music entry, so this
        // variant's calls must not remain in the record.
        audio().clearCalls();
    }
}

TEST_F(GameSlotTest, ReelsFlickedFarEitherWayKeepTheirCellsAndSettleOnWholeStripsWithOneSound) {
    if (!requireAssets()) {
        return;
    }
    GameSlot* game = startPlaying(5);
    ASSERT_NE(game, nullptr);
    const float loop = kCell * 4.f;
    // 2000 is longer than one strip of 4 * 367 = 1468, so a reel can't follow the finger fully
    // without wrapping. Repeated signs push it on in the same direction.
    for (float dy : {2000.f, -2000.f, 2000.f, 2000.f, -2000.f, -2000.f, -2000.f}) {
        SCOPED_TRACE(dy);
        GavoScrollView* reel = game->getReels()[1];
        audio().clearCalls();
        flick(reel, dy);
        // The range is checked after each frame, not just at rest, because a wrap that came late
        // would show only while the reel is moving. The half unit allows for float rounding.
        for (int frame = 0; frame < 240; ++frame) {
            tick();
            const float y = reel->getContentOffset().y;
            ASSERT_LE(y, -loop + 0.5f);
            ASSERT_GE(y, -2.f * loop - 0.5f);
        }
        EXPECT_EQ(scrollSounds(), 1);
        const float y = reel->getContentOffset().y;
        EXPECT_NEAR(std::fmod(-y, kCell), 0.f, 0.5f);
        // Here the resting cell has to be the actual cell under the window, counted over the full
        // reel, and not just one with the same dinosaur.
        EXPECT_EQ(static_cast<int>(-y / kCell + 0.5f), GameSlot::restingCell(reel));
        EXPECT_EQ(reel->getContainer()->getChildrenCount(), 12u);
        if (game->getCurrentResult() >= 0) {
            break; // a flick that happened to make a match ends the checks
        }
    }
}

TEST_F(GameSlotTest, MatchSpeaksTheNameShowsTheResultAndSpinsAgain) {
    if (!requireAssets()) {
        return;
    }
    for (const Variant& variant : kVariants) {
        SCOPED_TRACE(variant.name);
        GameSlot* game = startPlaying(variant.index);
        ASSERT_NE(game, nullptr);
        settleAllOn(game, 1);
        EXPECT_EQ(game->getCurrentResult(), 0);
        EXPECT_EQ(game->getFoundCount(), 1);
        EXPECT_EQ(timesPlayed(variant.firstName), 1);
        // A reel coming to rest again while the match shows counts nothing.
        game->onScrollViewYScrollFinished(game->getReels()[2]);
        EXPECT_EQ(game->getFoundCount(), 1);
        EXPECT_EQ(timesPlayed(variant.firstName), 1);
        EXPECT_FALSE(reelsTouchable(game));
        EXPECT_TRUE(layoutNode(game, "effectall")->isVisible());
        engine::Node* result = layoutNode(game, "result0");
        // The result stays hidden at the moment of the match and appears once the effect has run,
        // so both sides of the wait are checked.
        EXPECT_FALSE(result->isVisible());
        tickFor(kEffectSeconds);
        EXPECT_TRUE(result->isVisible());
        EXPECT_TRUE(layoutNode(game, "effect0")->isVisible());
        EXPECT_EQ(timesPlayed("sound/slot/ding.mp3"), 1);
        EXPECT_EQ(timesPlayed("sound/slot/turn.mp3"), 0);
        tickFor(2.1f);
        EXPECT_EQ(timesPlayed("sound/slot/turn.mp3"), 1);
        EXPECT_TRUE(reelsTouchable(game));
        // Only one "effect" report reached the game: one ding.
        tickFor(kSpinSeconds);
        EXPECT_EQ(timesPlayed("sound/slot/ding.mp3"), 1);
        deliverAsyncTextures();
        engine::Director::getInstance().resetForTests();
        engine::Director::getInstance().setOpenGLView(&engine::GLView::getInstance());
        audio().clearCalls();
    }
}

TEST_F(GameSlotTest, MatchOfAFoundDinosaurChangesNothing) {
    if (!requireAssets()) {
        return;
    }
    GameSlot* game = startPlaying(10);
    ASSERT_NE(game, nullptr);
    settleAllOn(game, 2);
    tickFor(kEffectSeconds + 2.1f + kSpinSeconds);
    audio().clearCalls();
    settleAllOn(game, 2);
    EXPECT_EQ(game->getFoundCount(), 1);
    EXPECT_EQ(game->getCurrentResult(), 1);
    EXPECT_TRUE(reelsTouchable(game));
    // Outlasts the 2.9 s after which a counted match would have started a spin, so a wrongly
    // accepted match would be heard as a turn or ding sound.
    tickFor(3.f);
    const std::vector<std::string> played = playedEffects();
    for (const std::string& path : played) {
        EXPECT_TRUE(path == "sound/slot/scroll_u.mp3" || path == "sound/slot/scroll_d.mp3") << path;
    }
}

TEST_F(GameSlotTest, LastDinosaurFoundBringsTheCompletionOnceInsteadOfASpin) {
    if (!requireAssets()) {
        return;
    }
    for (const Variant& variant : kVariants) {
        SCOPED_TRACE(variant.name);
        std::vector<int> requests;
        // Notes the requested index and returns no scene, so the finished game can still be
        // examined after it has asked for the next one.
        GameBaseScene::setSceneMakerForTests([&](int, int index, bool) -> GameBaseScene* {
            requests.push_back(index);
            return nullptr;
        });
        GameSlot* game = startPlaying(variant.index);
        ASSERT_NE(game, nullptr);
        for (int dino = 1; dino < variant.dinos; ++dino) {
            settleAllOn(game, dino);
            // 0.8 + 2.1 + 4 = 6.9 s covers the effect, the result and the complete next spin. A
            // shorter wait would settle the reels while they are still turning.
            tickFor(kEffectSeconds + 2.1f + kSpinSeconds);
        }
        EXPECT_EQ(game->getFoundCount(), variant.dinos - 1);
        EXPECT_FALSE(game->getCompleteNode()->isVisible());
        audio().clearCalls();
        settleAllOn(game, variant.dinos);
        EXPECT_EQ(game->getFoundCount(), variant.dinos);
        tickFor(kEffectSeconds + 2.1f);
        // No new spin: the completion comes a second later.
        EXPECT_EQ(timesPlayed("sound/slot/turn.mp3"), 0);
        EXPECT_FALSE(game->getCompleteNode()->isVisible());
        tickFor(1.f);
        EXPECT_TRUE(game->getCompleteNode()->isVisible());
        EXPECT_EQ(timesPlayed(game->getCompleteSoundPath()), 1);
        tickFor(8.f);
        EXPECT_EQ(timesPlayed(game->getCompleteSoundPath()), 1);
        // The braces build a list holding one number, so this checks both the index and that the
        // request came once: 6 after game 5, 11 after game 10.
        EXPECT_EQ(requests, std::vector<int>{variant.index + 1});
        deliverAsyncTextures();
        engine::Director::getInstance().resetForTests();
        engine::Director::getInstance().setOpenGLView(&engine::GLView::getInstance());
    }
}

TEST_F(GameSlotTest, LeavingAtAnyMomentLeavesNoTimersActionsOrSoundsBehind) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        const char* name;
        std::function<void(GameSlot*)> play;
    };
    const Row rows[] = {
        {"during the first spin", [](GameSlot*) { tickFor(0.3f); }},
        {"mid-flick",
         [](GameSlot* game) {
             tickFor(kSpinSeconds);
             flick(game->getReels()[0], 1500.f);
             tick();
         }},
        {"during the match effect",
         [](GameSlot* game) {
             tickFor(kSpinSeconds);
             settleAllOn(game, 1);
             tickFor(0.3f);
         }},
        {"while the result waits",
         [](GameSlot* game) {
             tickFor(kSpinSeconds);
             settleAllOn(game, 1);
             // 1.8 s after the match lies between the result appearing at 0.8 s and the next spin
             // at 2.9 s, so the pending step is the wait itself.
             tickFor(kEffectSeconds + 1.f);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        deliverAsyncTextures();
        // Unused textures go before the baseline is taken, so the later comparison measures this
        // row's game and not leftovers from earlier ones.
        engine::TextureCache::getInstance().removeUnusedTextures();
        const std::size_t texturesBefore = engine::TextureCache::getInstance().getTextureCount();
        GameSlot* game = startGame(5);
        ASSERT_NE(game, nullptr);
        row.play(game);
        {
            const auto nodes = collectNodes(game);
            // Guards against an empty test: if nothing were active at this moment, the zero checks
            // after leaving would pass without proving anything.
            ASSERT_GT(leftoverActions(nodes) + leftoverTimers(nodes), 0u);
            engine::Director::getInstance().replaceScene(engine::Scene::create());
            tick();
            tick();
            engine::AutoreleasePool::getInstance().drain();
            EXPECT_EQ(leftoverActions(nodes), 0u);
            EXPECT_EQ(leftoverTimers(nodes), 0u);
        }
        audio().clearCalls();
        // Longer than the 2.9 s from match to spin, so a step that outlived its scene would have
        // time to make a sound.
        tickFor(4.f);
        EXPECT_TRUE(playedEffects().empty());
        deliverAsyncTextures();
        engine::TextureCache::getInstance().removeUnusedTextures();
        EXPECT_EQ(engine::TextureCache::getInstance().getTextureCount(), texturesBefore);
        engine::Director::getInstance().resetForTests();
        engine::Director::getInstance().setOpenGLView(&engine::GLView::getInstance());
    }
}

TEST_F(GameSlotTest, StormOfTapsAndFlicksKeepsTheReelsInTheirMiddleCopy) {
    if (!requireAssets()) {
        return;
    }
    // Whatever scene the game asks for, it gets another four-dinosaur game, which keeps the fixed
    // limits of 4 found and 12 cells valid below.
    GameBaseScene::setSceneMakerForTests(
        [](int, int, bool) -> GameBaseScene* { return GameSlot::create(5); });
    // A fixed seed repeats the same inputs on each run of one build, so a failing step can be
    // reached again.
    std::mt19937 random(20240617);
    std::uniform_real_distribution<float> x(0.f, 1024.f);
    std::uniform_real_distribution<float> y(0.f, 768.f);
    std::uniform_real_distribution<float> flickLength(-3000.f, 3000.f);
    std::uniform_int_distribution<int> kind(0, 199);
    std::uniform_int_distribution<int> frames(0, 12);
    std::uniform_int_distribution<int> reelOf(0, 2);
    GameSlot* game = startGame(5);
    ASSERT_NE(game, nullptr);
    int visits = 1;
    for (int step = 0; step < 5000; ++step) {
        // A transition is left to finish by itself. Only a scene that is neither a game nor a
        // transition, such as after going back, causes a restart and counts as a new visit.
        if (dynamic_cast<GameSlot*>(runningScene()) == nullptr &&
            dynamic_cast<engine::TransitionScene*>(runningScene()) == nullptr) {
            engine::Director::getInstance().resetForTests();
            engine::Director::getInstance().setOpenGLView(&engine::GLView::getInstance());
            game = startGame(5);
            ASSERT_NE(game, nullptr);
            ++visits;
        }
        auto* running = dynamic_cast<GameSlot*>(runningScene());
        const int what = kind(random);
        // Out of 200 values, 100 are flicks, 70 taps, 29 drags and one is back, about 25 back
        // presses in 5000 steps. With no game running, the flick share falls through to taps.
        if (what < 100 && running != nullptr && !running->getReels().empty()) {
            flick(running->getReels()[static_cast<std::size_t>(reelOf(random))], flickLength(random));
        } else if (what < 170) {
            tap(engine::Vec2(x(random), y(random)));
        } else if (what < 199) {
            drag(engine::Vec2(x(random), y(random)), engine::Vec2(x(random), y(random)), 3);
        } else {
            pressBack();
        }
        // May be zero frames, so the next input can arrive at once or while a reel is still
        // moving.
        for (int i = frames(random); i > 0; --i) {
            tick();
        }
        deliverAsyncTextures();
        // Looked up again because the input or the frames since then may have replaced the scene,
        // leaving the earlier pointer stale.
        if (running = dynamic_cast<GameSlot*>(runningScene()); running != nullptr) {
            ASSERT_LE(running->getFoundCount(), 4);
            for (GavoScrollView* reel : running->getReels()) {
                ASSERT_EQ(reel->getContainer()->getChildrenCount(), 12u);
                // The window always lies over cells of the reel.
                ASSERT_GE(reel->getContentOffset().y, kCell - kCell * 12.f);
                ASSERT_LE(reel->getContentOffset().y, 0.f);
            }
        }
    }
    // Proves the storm really left the game at least once, so restarting was exercised too.
    EXPECT_GT(visits, 1);
}

} // namespace
} // namespace game_test

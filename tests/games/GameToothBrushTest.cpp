/*
 * Drives the tooth-brushing game scene with simulated touches and hand-ticked frames, then checks
 * cells, food, sounds, brush and leftovers. Two separate times matter: frames advance animations
 * and timers, while the host clock that the cells read moves only through `advanceClock`. A
 * brushing test starts the game, lets the mouth open, takes the brush with finger 1 and sends
 * moves over cells or food. Cleaning a cell therefore needs a move, a clock step and another move,
 * in that order. Helpers convert layout and dirt positions to world points for a 1024 x 768
 * window.
 */
#include "GameTestFixture.h"

#include "core/UserDataManager.h"
#include "engine/base/String.h"
#include "engine/context/HeadlessEGLContext.h"
#include "engine/core/TransitionScene.h"
#include "engine/layout/AnimationManager.h"
#include "engine/nodes/RenderTargetRegistry.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "games/GameToothBrush.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace game_test {
namespace {

// The dirt picture: 520 x 130 points, its lower-left corner at (-260, 340)
// of the layout, whose origin is the bottom centre of the window (1024 x 768
// at scale 1).
constexpr float kDirtLeft = -260.f;
constexpr float kDirtBottom = 340.f;
constexpr float kDirtWidth = 520.f;
constexpr float kDirtHeight = 130.f;
// `tickFor` turns this into 66 frames, six more than the one second of the opening, so the mouth
// is open when it returns.
constexpr float kOpenSeconds = 1.1f; // the "game" timeline opens the mouth in 1 s

// Creates the context on the first call and hands out the same one from then on. `release()` gives
// up ownership, so it lives until the process ends. A failed creation is remembered as null as
// well, so callers must check for null before making it current.
engine::HeadlessEGLContext* glContext() {
    static auto* gs_context = engine::HeadlessEGLContext::create(1024, 768).release();
    return gs_context;
}

// The world point of a layout point.
engine::Vec2 world(float x, float y) {
    // 512 is half the window width, so this holds only for a 1024 x 768 window at layout scale 1.
    // Layout (-260, 340) becomes world (252, 340).
    return {512.f + x, y};
}

// The world point over dirt-texture pixel (x, y) (origin bottom left).
engine::Vec2 worldOfDirt(float x, float y) {
    // Dirt pixel (100, 65) is layout (-160, 405) and so world (352, 405).
    return world(kDirtLeft + x, kDirtBottom + y);
}

// Callers count y from the bottom while the picture counts rows from the top, hence the flip: in a
// picture 130 high, y = 0 reads row 129.
int alphaAt(const engine::Image& picture, int x, int y) {
    return picture.getPixel(x, picture.getHeight() - 1 - y).a;
}

// Fixture that adds the host clock and the brushing moves to the base game test. The moving
// helpers all use finger 1 and send no touch-down themselves, so `grab` has to come first.
class GameToothBrushTest : public GameTest {
public:
    // Two passes over the cells with more than three clock seconds between.
    void cleanCells(GameToothBrush* game, const std::vector<int>& cells) {
        // The first pass gives each fresh cell its touch time, and the second finds that time 4.5
        // seconds old and cleans it. The brush must already be held, since only moves are sent.
        passOver(game, cells);
        advanceClock(4.5);
        passOver(game, cells);
    }

protected:
    void SetUp() override {
        GameTest::SetUp();
        // Publishes the starting time, "1000.000", before a game can read the clock.
        advanceClock(0.0);
    }
    void TearDown() override {
        // A finger still down would stay down for the next test's dispatcher.
        touchCancel(1, engine::Vec2(0.f, 0.f));
        // Finger 2 is the one used to try the brush again after the teeth are clean.
        touchCancel(2, engine::Vec2(0.f, 0.f));
        // A scene maker may hold references to locals of the finished test body, and the base
        // `TearDown` still ticks the director, so the maker has to be dropped before that.
        GameBaseScene::setSceneMakerForTests({});
        GameTest::TearDown();
    }
    // The host's clock, which the grid cells read.
    void advanceClock(double seconds) {
        // Ticking frames does not change this time. The host answers with text of three decimals,
        // so 1000 plus 4.5 is read as "1004.500", and the answer stays the same until the next
        // call.
        m_seconds += seconds;
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", m_seconds);
        jvm().setAnswer("KdGameUtils.timeFrom1970", text);
    }
    // Creates the game and lets it enter with one frame of zero time. A failed creation is
    // reported without ending the test and gives null, so callers assert on the result before
    // using it. Index 2 is the brachiosaurus, 9 the tyrannosaurus.
    GameToothBrush* startGame(int index = 2) {
        GameToothBrush* game = GameToothBrush::create(index);
        EXPECT_NE(game, nullptr);
        if (game != nullptr) {
            runScene(game);
        }
        return game;
    }
    // A game whose dinosaur has opened its mouth.
    GameToothBrush* startBrushing(int index = 2) {
        GameToothBrush* game = startGame(index);
        if (game != nullptr) {
            tickFor(kOpenSeconds);
            // Drops the greeting and intro sounds, so later counts hold only what brushing plays.
            audio().clearCalls();
        }
        return game;
    }
    // Takes the brush with finger 1 and lets its grab move finish.
    static void grab(GameToothBrush* game) {
        touchDown(1, centreOf(game->getBrush()));
        tickFor(0.25f);
    }
    // A world point inside the cell near its lower-left corner, clear of the
    // food and the sparkles.
    static engine::Vec2 pointInCell(GameToothBrush* game, int i, float dx = 0.f) {
        // The box is in layout points. Cell 5 is in column 1 of row 1, with its corner at (-130,
        // 383.3), which gives the world point (390, 389.3). `dx` must stay well below the cell
        // width of 130.
        const engine::Rect box = game->getGridCells().at(static_cast<std::size_t>(i))->boundingBox();
        return world(box.origin.x + 8.f + dx, box.origin.y + 6.f);
    }
    // Moves the held brush over the cell, a little to and fro (move events only).
    static void scrubCell(GameToothBrush* game, int i) {
        // Both moves happen at the same clock time, so scrubbing a fresh cell starts its count but
        // cannot clean it.
        touchMove(1, pointInCell(game, i));
        touchMove(1, pointInCell(game, i, 20.f));
    }
    // Sends a single move per cell without touching the clock, so cells first reached in one pass
    // share the same touch time.
    static void passOver(GameToothBrush* game, const std::vector<int>& cells) {
        for (int i : cells) {
            touchMove(1, pointInCell(game, i));
        }
    }
    static void brushZones(GameToothBrush* game) {
        // Walks a copy of the list, so the loop does not depend on what a move does to the game's
        // own list. Each centre is worked out just before its move.
        const std::vector<engine::Node*> zones = game->getTouchZones();
        for (engine::Node* zone : zones) {
            touchMove(1, centreOf(zone));
        }
    }
    // Counts exact matches since the last `audio().clearCalls()`. Paths must be given relative to
    // the resource root and with ".mp3", as `relativePath` returns them.
    [[nodiscard]] long timesPlayed(const std::string& path) const {
        const std::vector<std::string> played = playedEffects();
        return std::count(played.begin(), played.end(), path);
    }
    static engine::Node* tagged(GameToothBrush* game, const char* tag) {
        return findTagged(game->getRootNode(), tag);
    }

    // Starts well above zero because a touched time of 0 stands for a cell not yet brushed.
    double m_seconds = 1000.0;
};

// The games are created but not run as scenes here, so the checks see the layout as it is before
// the mouth opens.
TEST_F(GameToothBrushTest, BuildsTheDirtGridAndFoodOfEachDinosaurHidden) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        const char* name;
        int index;
        int zones;
    };
    const Row rows[] = {{"brachiosaurus", 2, 4}, {"tyrannosaurus", 9, 3}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameToothBrush* game = GameToothBrush::create(row.index);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->getZonesLeft(), row.zones);
        EXPECT_EQ(static_cast<int>(game->getTouchZones().size()), row.zones);
        EXPECT_EQ(game->getCellsLeft(), 12);
        EXPECT_EQ(game->getSparkles().size(), 3u);
        ASSERT_EQ(game->getGridCells().size(), 12u);
        for (int i = 0; i < 12; ++i) {
            SCOPED_TRACE(i);
            auto* cell = dynamic_cast<engine::Sprite*>(game->getGridCells()[static_cast<std::size_t>(i)]);
            ASSERT_NE(cell, nullptr);
            const engine::Rect box = cell->boundingBox();
            // Cells count from the lower left, four to a row. Cell 6 is in column 2 of row 1: x =
            // -260 + 2 * 130 = 0 and y = 340 + 130 / 3 = 383.3.
            EXPECT_FLOAT_EQ(box.origin.x, kDirtLeft + static_cast<float>(i % 4) * 130.f);
            EXPECT_NEAR(box.origin.y, kDirtBottom + static_cast<float>(i / 4) * kDirtHeight / 3.f, 0.01f);
            EXPECT_FLOAT_EQ(box.size.width, 130.f);
            EXPECT_NEAR(box.size.height, kDirtHeight / 3.f, 0.01f);
            EXPECT_EQ(cell->getOpacity(), 0);
            EXPECT_TRUE(cell->hasTagStr("brushobj"));
            EXPECT_EQ(GameToothBrush::touchedTimeOf(cell), 0);
            EXPECT_EQ(dynamic_cast<engine::String*>(cell->getUserObject("rectidx"))->getText(),
                      std::to_string(i));
        }
        ASSERT_NE(game->getDirtTexture(), nullptr);
        EXPECT_FALSE(game->getDirtTexture()->isVisible());
        // The dirt texture is placed by its centre, (0, 405), unlike the cells, which are compared
        // by their lower-left corners.
        EXPECT_EQ(game->getDirtTexture()->getPosition(),
                  engine::Vec2(kDirtLeft + kDirtWidth / 2, kDirtBottom + kDirtHeight / 2));
        EXPECT_FALSE(tagged(game, "spDirty")->isVisible());
        EXPECT_FALSE(tagged(game, "spHead")->isVisible());
        EXPECT_FALSE(tagged(game, "spTooth")->isVisible());
        for (engine::Node* zone : game->getTouchZones()) {
            EXPECT_FALSE(zone->isVisible());
        }
        ASSERT_NE(game->getEraser(), nullptr);
        EXPECT_EQ(game->getEraser()->getOpacity(), 30);
        // The layout scale is 1 in this window; other windows divide the 4 by their scale.
        EXPECT_FLOAT_EQ(game->getEraser()->getScale(), 4.f);
        // The brush is drawn over everything else of the layout.
        ASSERT_NE(game->getBrush(), nullptr);
        const auto& children = game->getRootNode()->getChildren();
        ASSERT_FALSE(children.empty());
        EXPECT_EQ(children[children.size() - 1], game->getBrush());
        EXPECT_EQ(game->getBrushHome(), engine::Vec2(380.f, 140.f));
        deliverAsyncTextures();
    }
}

// The order of the rows matters: touching the brush in the first row marks the tutorial as played,
// and the second row relies on finding it so.
TEST_F(GameToothBrushTest, TheMouthOpensWithGreetingAndTheArrowShowsOnTheFirstVisitOnly) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        const char* name;
        int index;
        const char* greeting;
        const char* intro;
    };
    const Row rows[] = {
        {"brachiosaurus", 2, "sound/toothbrush/ahhhbrachio.mp3", "sound/dinointro/add_short_3.mp3"},
        {"tyrannosaurus", 9, "sound/toothbrush/ahhtyranno.mp3", "sound/dinointro/add_short_4.mp3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        restartDirector();
        // Ends the music of the row before and then empties the record, so both lists below hold
        // only what this game starts.
        GavoSoundManager::stopBackgroundMusic();
        audio().clearCalls();
        GameToothBrush* game = startGame(row.index);
        ASSERT_NE(game, nullptr);
        // Compares the whole list, so the order counts and an extra effect fails too. Only the
        // zero-time frame of `runScene` has passed by now.
        EXPECT_EQ(playedEffects(), (std::vector<std::string>{"sound/toothbrush/donggg.mp3", row.greeting}));
        EXPECT_EQ(playedMusic(), std::vector<std::string>{"sound/toothbrush/bgmbrush.mp3"});
        // At 0.65 s the intro has been heard but the mouth is still opening. The 0.5 s further on
        // lead to 1.15 s, past the end of the one-second opening.
        tickFor(0.65f);
        EXPECT_EQ(timesPlayed(row.intro), 1);
        EXPECT_FALSE(tagged(game, "spHead")->isVisible());
        tickFor(0.5f);
        EXPECT_TRUE(tagged(game, "spHead")->isVisible());
        EXPECT_TRUE(tagged(game, "spTooth")->isVisible());
        EXPECT_TRUE(game->getDirtTexture()->isVisible());
        EXPECT_FALSE(tagged(game, "ccbDino")->isVisible());
        for (engine::Node* zone : game->getTouchZones()) {
            EXPECT_TRUE(zone->isVisible());
        }
        engine::Node* arrow = tagged(game, "spArrow");
        if (row.index == 2) {
            // First visit: the arrow bobs over the brush until the brush is touched.
            ASSERT_NE(arrow, nullptr);
            EXPECT_TRUE(arrow->isVisible());
            EXPECT_NEAR(arrow->getPositionX(), 380.f, 0.01f);
            // The brush rests at (380, 140), so the arrow moves between 60 and 90 points above it.
            EXPECT_GE(arrow->getPositionY(), 200.f);
            EXPECT_LE(arrow->getPositionY(), 230.f);
            touchDown(1, centreOf(game->getBrush()));
            touchUp(1, centreOf(game->getBrush()));
            // No frame passes between the touch and this check: the arrow must leave the tree at
            // the touch itself.
            EXPECT_EQ(tagged(game, "spArrow"), nullptr);
            EXPECT_TRUE(game->isTutorialDone());
            EXPECT_TRUE(UserDataManager::it()->getTutorialPlayed(1));
        } else {
            // The tutorial was played on the visit before.
            EXPECT_TRUE(arrow == nullptr || !arrow->isVisible());
        }
    }
}

TEST_F(GameToothBrushTest, ACellIsCleanOnlyOnAMoveMoreThanThreeClockSecondsAfterItsFirstPass) {
    if (!requireAssets()) {
        return;
    }
    GameToothBrush* game = startBrushing();
    ASSERT_NE(game, nullptr);
    grab(game);
    ASSERT_TRUE(game->isHolding());
    engine::Node* cell = game->getGridCells()[5];
    scrubCell(game, 5);
    // The clock stands at 1000, and the first move over the cell stores that second.
    EXPECT_EQ(GameToothBrush::touchedTimeOf(cell), 1000);
    EXPECT_EQ(game->getCellsLeft(), 12);
    // Resting on the cell while the clock runs clears nothing: there is no move.
    advanceClock(10.0);
    tickFor(1.f);
    EXPECT_EQ(game->getCellsLeft(), 12);
    EXPECT_TRUE(cell->hasTagStr("brushobj"));

    // A fresh cell: exactly three seconds is not enough, four are.
    engine::Node* other = game->getGridCells()[2];
    scrubCell(game, 2);
    const std::int64_t first = GameToothBrush::touchedTimeOf(other);
    EXPECT_EQ(first, 1010);
    // The clock is now 1013 and the difference exactly 3, which must not clean the cell.
    advanceClock(3.0);
    scrubCell(game, 2);
    EXPECT_TRUE(other->hasTagStr("brushobj"));
    // 1014 - 1010 = 4 cleans it. This also shows that the moves at 1013 did not restart the count,
    // for then only one second would have passed.
    advanceClock(1.0);
    touchMove(1, pointInCell(game, 2));
    EXPECT_FALSE(other->hasTagStr("brushobj"));
    EXPECT_FALSE(other->isVisible());
    // The cleaning move stores its own time over that of the first pass.
    EXPECT_EQ(GameToothBrush::touchedTimeOf(other), 1014);
    // The resting cell, long past its first pass, is clean on its next move.
    const int left = game->getCellsLeft();
    // Cell 5 was first touched at 1000 and is still dirty at 1014, so a single move is enough.
    touchMove(1, pointInCell(game, 5));
    EXPECT_EQ(game->getCellsLeft(), left - 1);
    // A cell outside the brush's path keeps its time at zero.
    EXPECT_EQ(GameToothBrush::touchedTimeOf(game->getGridCells()[11]), 0);
}

TEST_F(GameToothBrushTest, TheBrushTurnsOverBetweenUpperAndLowerTeeth) {
    if (!requireAssets()) {
        return;
    }
    GameToothBrush* game = startBrushing();
    ASSERT_NE(game, nullptr);
    grab(game);
    // With 12 cells dirty: cells above 6 turn it up, the others down.
    struct Row {
        const char* name;
        int cell;
        float scaleY;
    };
    // Cells 6 and 7 are neighbours in the middle row, so the brush turns over between two columns
    // there. The clock stands still throughout, which keeps all 12 cells dirty while the rows are
    // tried.
    const Row rows[] = {
        {"upper row", 9, 1.f}, {"cell 6", 6, -1.f}, {"lower row", 1, -1.f}, {"cell 7", 7, 1.f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        touchMove(1, pointInCell(game, row.cell));
        EXPECT_FLOAT_EQ(game->getBrush()->getScaleY(), row.scaleY);
    }
}

TEST_F(GameToothBrushTest, FoodFliesOffOnceAndSparklesFlashOnce) {
    if (!requireAssets()) {
        return;
    }
    GameToothBrush* game = startBrushing();
    ASSERT_NE(game, nullptr);
    grab(game);
    engine::Node* zone = game->getTouchZones()[1];
    const engine::Vec2 at = centreOf(zone);
    // One move is enough for food, whatever the clock says, while the node stays in the tree for
    // its flight.
    touchMove(1, at);
    EXPECT_EQ(game->getZonesLeft(), 3);
    EXPECT_FALSE(zone->hasTagStr("cleanobj"));
    EXPECT_EQ(zone->getParent(), game->getRootNode());
    EXPECT_EQ(timesPlayed("sound/toothbrush/boing3.mp3"), 1);
    // No frame has passed, so the food is still under the brush; without its "cleanobj" tag it
    // must neither count nor sound again.
    touchMove(1, at + engine::Vec2(1.f, 0.f));
    EXPECT_EQ(game->getZonesLeft(), 3);
    EXPECT_EQ(timesPlayed("sound/toothbrush/boing3.mp3"), 1);
    tickFor(1.05f);
    // Off the screen, turned a full turn.
    EXPECT_TRUE(zone->getPositionX() <= -1024.f + 1.f || zone->getPositionY() >= 2.f * 768.f - 1.f)
        << zone->getPositionX() << ", " << zone->getPositionY();
    // The absolute value allows a turn in either direction, and the remainder brings a full 360
    // degrees back to 0.
    EXPECT_NEAR(std::fmod(std::fabs(zone->getRotation()), 360.f), 0.f, 0.5f);

    // The middle sparkle at (0, 410): within 15 points on both axes.
    engine::Node* sparkle = game->getSparkles()[1];
    // 16 points off on x alone is too far. The next move is 14 off on both axes (410 - 396 = 14)
    // and shows the sparkle.
    touchMove(1, world(16.f, 410.f));
    EXPECT_FALSE(sparkle->isVisible());
    touchMove(1, world(14.f, 396.f));
    EXPECT_TRUE(sparkle->isVisible());
    EXPECT_TRUE(sparkle->hasTagStr("x"));
}

TEST_F(GameToothBrushTest, TheBrushStaysWhereItIsLetGo) {
    if (!requireAssets()) {
        return;
    }
    GameToothBrush* game = startBrushing();
    ASSERT_NE(game, nullptr);
    grab(game);
    touchMove(1, world(-100.f, 300.f));
    touchMove(1, world(-120.f, 420.f));
    touchUp(1, world(-120.f, 420.f));
    EXPECT_FALSE(game->isHolding());
    // Gives any move back to the brush's home half a second to show itself.
    tickFor(0.5f);
    // The brush's position is in layout points, so it is compared with the plain numbers and not
    // with `world()`.
    EXPECT_EQ(game->getBrush()->getPosition(), engine::Vec2(-120.f, 420.f));
    EXPECT_FLOAT_EQ(game->getBrush()->getRotation(), 0.f);
    // Taken again from there.
    touchDown(1, centreOf(game->getBrush()));
    EXPECT_TRUE(game->isHolding());
    touchCancel(1, centreOf(game->getBrush()));
    EXPECT_FALSE(game->isHolding());
}

TEST_F(GameToothBrushTest, CleanOnlyWhenEveryBitOfFoodIsGoneThenThanksAndTheCompletion) {
    if (!requireAssets()) {
        return;
    }
    struct Request {
        int type;
        int index;
    };
    std::vector<Request> requests;
    // Records what the finished game asks for and supplies a scene to go on to. `requests` is
    // captured by reference, so the maker must not be called after this test body ends.
    GameBaseScene::setSceneMakerForTests([&](int type, int index, bool) -> GameBaseScene* {
        requests.push_back({type, index});
        return GameToothBrush::create(2);
    });
    // Set before the game starts; it selects the "_ja" recording of the thanks expected below.
    setSelectedLocale("ja");
    GameToothBrush* game = startBrushing(9);
    ASSERT_NE(game, nullptr);
    grab(game);
    // Every cell clean but the food still there: brushing goes on.
    cleanCells(game, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    EXPECT_EQ(game->getCellsLeft(), 0);
    EXPECT_TRUE(game->isHolding());
    EXPECT_TRUE(game->getBrush()->hasTagStr("spBrush"));
    touchUp(1, pointInCell(game, 11));
    restartDirector();

    audio().clearCalls();
    game = startBrushing(9);
    ASSERT_NE(game, nullptr);
    grab(game);
    // All the food and nine cells: clean with three left, on that very move.
    brushZones(game);
    EXPECT_EQ(game->getZonesLeft(), 0);
    // Nine cells get their first touch time here. The second pass cleans eight of them, leaving 12
    // - 8 = 4, one more than the game accepts as clean.
    passOver(game, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    advanceClock(4.5);
    passOver(game, {0, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(game->getCellsLeft(), 4);
    EXPECT_TRUE(game->isHolding());
    touchMove(1, pointInCell(game, 8));
    EXPECT_EQ(game->getCellsLeft(), 3);
    // The finger is still down: the game itself lets go of the brush on the move that reaches
    // three dirty cells with no food left.
    EXPECT_FALSE(game->isHolding());
    // Without this tag the brush can no longer be taken, as the touch with finger 2 shows.
    EXPECT_FALSE(game->getBrush()->hasTagStr("spBrush"));
    EXPECT_FALSE(game->getDirtTexture()->isVisible());
    EXPECT_TRUE(tagged(game, "ccbDino")->isVisible());
    auto* timelines = dynamic_cast<engine::AnimationManager*>(tagged(game, "ccbDino")->getUserObject());
    ASSERT_NE(timelines, nullptr);
    EXPECT_EQ(timelines->getRunningTimelineName(), "finish");
    EXPECT_EQ(timesPlayed("sound/toothbrush/clean.mp3"), 1);
    // No more touches on the brush.
    touchUp(1, pointInCell(game, 8));
    touchDown(2, centreOf(game->getBrush()));
    EXPECT_FALSE(game->isHolding());
    touchUp(2, centreOf(game->getBrush()));
    // The thanks must fall between 1.1 s and 1.3 s after the cleaning move.
    tickFor(1.1f);
    EXPECT_EQ(timesPlayed("sound/toothbrush/thankyoutyranno_ja.mp3"), 0);
    tickFor(0.2f);
    EXPECT_EQ(timesPlayed("sound/toothbrush/thankyoutyranno_ja.mp3"), 1);
    // The finish timeline (0.8 s) and a second more.
    EXPECT_FALSE(game->getCompleteNode()->isVisible());
    // Now 1.9 s after cleaning, just past the 0.8 s timeline and its extra second.
    tickFor(0.6f);
    EXPECT_TRUE(game->getCompleteNode()->isVisible());
    tickFor(5.3f);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].type, GameBaseScene::kTypeTouch);
    // The game was started with index 9 and asks for 10, exactly once.
    EXPECT_EQ(requests[0].index, 10);
}

TEST_F(GameToothBrushTest, OnlyTheTyrannosaurusBlinksEveryTwoToFourSeconds) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        const char* name;
        int index;
        bool blinks;
    };
    const Row rows[] = {{"tyrannosaurus", 9, true}, {"brachiosaurus", 2, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        restartDirector();
        GameToothBrush* game = startBrushing(row.index);
        ASSERT_NE(game, nullptr);
        engine::Node* eyes = tagged(game, "spHead2");
        ASSERT_NE(eyes, nullptr);
        ASSERT_FALSE(eyes->isVisible());
        tickFor(1.9f);
        EXPECT_FALSE(eyes->isVisible()) << "no blink before two seconds";
        // Over the next 10 s: each blink shows the closed eyes for 0.1 s, then hides them.
        int shownFrames = 0;
        int blinks = 0;
        bool wasShown = false;
        for (int frame = 0; frame < 600; ++frame) {
            tick();
            const bool shown = eyes->isVisible();
            shownFrames += shown ? 1 : 0;
            // Counts only the change from hidden to shown, so a blink lasting several frames is
            // one blink.
            blinks += shown && !wasShown ? 1 : 0;
            wasShown = shown;
        }
        if (row.blinks) {
            // Gaps of four seconds leave room for at least two blinks in ten seconds, gaps of two
            // seconds for at most six. Closed eyes last about 6 frames (0.1 s), and 8 per blink
            // leaves some slack.
            EXPECT_GE(blinks, 2);
            EXPECT_LE(blinks, 6);
            EXPECT_LE(shownFrames, blinks * 8);
        } else {
            EXPECT_EQ(blinks, 0);
        }
    }
}

TEST_F(GameToothBrushTest, BackgroundFitsEachScreen) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        WindowSize window;
        float layoutScale;
        bool wide;
    };
    // The scale is the window height over 768: 1536 gives 2, 1080 gives 1.40625 and 1440 gives
    // 1.875. 1920 / 1080 is about 1.778, just under the wide-screen limit of 1.78.
    const Row rows[] = {
        {screenSizes()[0], 2.f, false},
        {screenSizes()[1], 1.40625f, false},
        {screenSizes()[2], 1.875f, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.window.name);
        // Must come before `create`, because the layout scale and position are checked right after
        // it, with no frame in between.
        setWindowSize(row.window.width, row.window.height);
        GameToothBrush* game = GameToothBrush::create(9);
        ASSERT_NE(game, nullptr);
        EXPECT_FLOAT_EQ(game->getLayoutScale(), row.layoutScale);
        EXPECT_FLOAT_EQ(game->getRootNode()->getScale(), row.layoutScale);
        EXPECT_FLOAT_EQ(game->getRootNode()->getPositionX(), row.window.width / 2.f);
        EXPECT_FLOAT_EQ(game->getEraser()->getScale(), 4.f / row.layoutScale);
        std::vector<engine::Node*> backgrounds;
        GavoUtil::findAllChildsByTag(game->getRootNode(), "spBG", backgrounds);
        ASSERT_EQ(backgrounds.size(), 1u);
        auto* background = dynamic_cast<engine::Sprite*>(backgrounds[0]);
        ASSERT_NE(background, nullptr);
        engine::TextureCache& cache = engine::TextureCache::getInstance();
        const engine::Texture2D* wide = cache.textureForKey(cache.keyForPath("game_touch/10/tr_bg_x.png"));
        // The null check keeps a picture missing from the cache from matching a background that
        // has no texture.
        EXPECT_EQ(wide != nullptr && background->getTexture() == wide, row.wide);
        EXPECT_GE(background->getContentSize().width * background->getScaleX() + 0.5f,
                  game->getDesignSize().width);
        EXPECT_FLOAT_EQ(background->getAnchorPoint().y, 0.f);
        deliverAsyncTextures();
    }
}

TEST_F(GameToothBrushTest, StampsEraseTheDirtUnderTheBrushOnlyEveryFifteenPoints) {
    if (!requireAssets()) {
        return;
    }
    // The pixels of the dirt are read back below, so a context has to be current before the game
    // is created.
    if (glContext() == nullptr || !glContext()->makeCurrent()) {
        GTEST_SKIP() << "no headless GL context";
    }
    setWindowSize(1024.f, 768.f);
    GameToothBrush* game = startBrushing();
    ASSERT_NE(game, nullptr);
    const engine::Image before = game->getDirtTexture()->newImage();
    ASSERT_EQ(before.getWidth(), 520);
    ASSERT_EQ(before.getHeight(), 130);
    grab(game);
    // Along y = 65 of the dirt, from x = 100: moves of 10 points stamp every other time.
    for (int i = 0; i <= 10; ++i) {
        // The distance counts from the last stamp: at 110 it is 10, too short, and at 120 it is
        // 20, so the brush stamps again.
        touchMove(1, worldOfDirt(100.f + 10.f * static_cast<float>(i), 65.f));
    }
    EXPECT_EQ(game->getStrokeCount(), 6); // at 100 (far from the start), 120, 140, ... 200
    const engine::Image after = game->getDirtTexture()->newImage();
    int erased = 0;
    int changedAway = 0;
    int opaqueOnPath = 0;
    for (int y = 0; y < 130; ++y) {
        for (int x = 0; x < 520; ++x) {
            const int was = alphaAt(before, x, y);
            const int now = alphaAt(after, x, y);
            // The dirt is only 130 high, so the y part holds for every row and x decides: columns
            // 341 to 519 must stay as they were.
            const bool nearPath = x >= 100 - 140 && x <= 200 + 140 && std::abs(y - 65) <= 140;
            const bool onPath = x >= 100 && x <= 200 && y == 65;
            if (!nearPath && now != was) {
                ++changedAway;
            }
            // Only nearly opaque pixels are counted, since a transparent one has no dirt to lose.
            if (onPath && was > 200) {
                ++opaqueOnPath;
                if (now < was - 20) {
                    ++erased;
                }
            }
        }
    }
    EXPECT_EQ(changedAway, 0);
    // Of the 101 pixels on the path more than half must have been dirty; otherwise the comparison
    // below could pass with nothing erased.
    ASSERT_GT(opaqueOnPath, 50);
    EXPECT_EQ(erased, opaqueOnPath);
    // Far from the path, at the other end of the dirt, nothing changed.
    EXPECT_EQ(alphaAt(after, 500, 10), alphaAt(before, 500, 10));
}

TEST_F(GameToothBrushTest, LeavingAtAnyMomentLeavesNoTimersActionsSoundsOrTexturesBehind) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        const char* name;
        std::function<void(GameToothBrushTest&, GameToothBrush*)> play;
    };
    const Row rows[] = {
        {"while the mouth opens", [](GameToothBrushTest&, GameToothBrush*) { tickFor(0.3f); }},
        {"while food flies and the brush is held",
         [](GameToothBrushTest&, GameToothBrush* game) {
             tickFor(kOpenSeconds);
             grab(game);
             touchMove(1, centreOf(game->getTouchZones()[0]));
             tickFor(0.3f);
         }},
        {"while the thanks wait",
         [](GameToothBrushTest& test, GameToothBrush* game) {
             tickFor(kOpenSeconds);
             grab(game);
             brushZones(game);
             // Called through a reference from a lambda inside a test class derived from this
             // fixture, which C++ allows only for a public member; hence `cleanCells` is public
             // while the static helpers need not be.
             test.cleanCells(game, {0, 1, 2, 3, 4, 5, 6, 7, 8});
             // The thanks come more than 1.1 s after cleaning, so at 0.5 s they are still waiting.
             tickFor(0.5f);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        deliverAsyncTextures();
        // Loads under way are delivered first and unused textures dropped, so the count taken next
        // is a steady base for the comparison after leaving.
        engine::TextureCache::getInstance().removeUnusedTextures();
        const std::size_t texturesBefore = engine::TextureCache::getInstance().getTextureCount();
        const std::size_t targetsBefore = engine::RenderTargetRegistry::getInstance().size();
        GameToothBrush* game = startGame(9);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(engine::RenderTargetRegistry::getInstance().size(), targetsBefore + 1);
        row.play(*this, game);
        {
            // The references keep the nodes alive, so their actions and timers can still be looked
            // up once the scene is gone. The block must end before textures are counted, because
            // nodes still held would keep their textures in use.
            const auto nodes = collectNodes(game);
            // Makes sure something was running at this moment; without that the zero counts
            // afterwards would prove nothing.
            ASSERT_GT(leftoverActions(nodes) + leftoverTimers(nodes), 0u);
            engine::Director::getInstance().replaceScene(engine::Scene::create());
            tick();
            tick();
            engine::AutoreleasePool::getInstance().drain();
            EXPECT_EQ(leftoverActions(nodes), 0u);
            EXPECT_EQ(leftoverTimers(nodes), 0u);
        }
        audio().clearCalls();
        // Long enough for a delayed sound, such as the waiting thanks, to give itself away.
        tickFor(5.f);
        EXPECT_TRUE(playedEffects().empty());
        deliverAsyncTextures();
        engine::TextureCache::getInstance().removeUnusedTextures();
        EXPECT_EQ(engine::TextureCache::getInstance().getTextureCount(), texturesBefore);
        EXPECT_EQ(engine::RenderTargetRegistry::getInstance().size(), targetsBefore);
        // Two of the rows leave finger 1 on the brush, and the next row must start with no finger
        // down.
        touchCancel(1, engine::Vec2(0.f, 0.f));
        restartDirector();
    }
}

TEST_F(GameToothBrushTest, StormOfStrokesTapsAndBackKeepsTheCountsConsistent) {
    if (!requireAssets()) {
        return;
    }
    GameBaseScene::setSceneMakerForTests(
        [](int, int, bool) -> GameBaseScene* { return GameToothBrush::create(9); });
    // The fixed seed gives the same storm on each run of one build, so a failing step can be
    // repeated.
    std::mt19937 random(20240615);
    std::uniform_real_distribution<float> x(0.f, 1024.f);
    std::uniform_real_distribution<float> y(0.f, 768.f);
    // Out of 200 values, 100 are strokes, 50 taps, 48 drags and 2 presses of the back key.
    std::uniform_int_distribution<int> kind(0, 199);
    std::uniform_int_distribution<int> frames(0, 12);
    GameToothBrush* game = startGame(2);
    ASSERT_NE(game, nullptr);
    int visits = 1;
    int cleaned = 0;
    for (int step = 0; step < 5000; ++step) {
        // A transition is left to finish. Only when some other scene is running does the storm
        // start a new game, with the dinosaur chosen by whether the step is even.
        if (dynamic_cast<GameToothBrush*>(runningScene()) == nullptr &&
            dynamic_cast<engine::TransitionScene*>(runningScene()) == nullptr) {
            restartDirector();
            game = startGame(step % 2 == 0 ? 2 : 9);
            ASSERT_NE(game, nullptr);
            ++visits;
        }
        auto* running = dynamic_cast<GameToothBrush*>(runningScene());
        const int what = kind(random);
        if (what < 100 && running != nullptr && running->getBrush() != nullptr) {
            // A stroke from the brush over the teeth.
            touchDown(1, centreOf(running->getBrush()));
            for (int i = 0; i < 6; ++i) {
                // Halving x gives 0 to 512 and a sixth of y gives 0 to 128, so the points stay
                // within the 520 x 130 dirt.
                touchMove(1, worldOfDirt(x(random) / 2.f, y(random) / 6.f));
            }
            // One stroke adds two seconds, too few to clean a cell by itself; a cell met again two
            // strokes later is four seconds old and comes clean.
            advanceClock(2.0);
            touchUp(1, worldOfDirt(x(random) / 2.f, y(random) / 6.f));
        } else if (what < 150) {
            tap(engine::Vec2(x(random), y(random)));
        } else if (what < 198) {
            drag(engine::Vec2(x(random), y(random)), engine::Vec2(x(random), y(random)), 3);
        } else {
            pressBack();
        }
        for (int i = frames(random); i > 0; --i) {
            tick();
        }
        deliverAsyncTextures();
        // Looked up again because the frames just run may have changed the scene, and the earlier
        // pointer may belong to a game that is gone.
        if (running = dynamic_cast<GameToothBrush*>(runningScene()); running != nullptr) {
            int dirty = 0;
            for (engine::Node* cell : running->getGridCells()) {
                dirty += cell->hasTagStr("brushobj") ? 1 : 0;
            }
            int waiting = 0;
            for (engine::Node* zone : running->getTouchZones()) {
                waiting += zone->hasTagStr("cleanobj") ? 1 : 0;
            }
            // The game's counters must agree with the tags on its nodes after every step, whatever
            // mix of input came before.
            ASSERT_EQ(running->getCellsLeft(), dirty);
            ASSERT_EQ(running->getZonesLeft(), waiting);
            // A brush without its tag means the teeth were declared clean, which is allowed only
            // with no food and at most three dirty cells.
            if (running->getBrush() != nullptr && !running->getBrush()->hasTagStr("spBrush")) {
                ASSERT_EQ(running->getZonesLeft(), 0);
                ASSERT_LE(running->getCellsLeft(), 3);
                // Counts steps that see a cleaned game, so one game can add several.
                ++cleaned;
            }
        }
    }
    // Counts the first game and the restarts made by this loop, not the scenes supplied by the
    // maker. With the check on `cleaned` it shows that the storm really left games and finished
    // some brushing.
    EXPECT_GT(visits, 3);
    EXPECT_GT(cleaned, 0);
}

} // namespace
} // namespace game_test

/*
 * Plays the bone-digging brush game with simulated touches, clock answers and frame ticks, and
 * checks its state, its sounds and, where a GL context can be had, the pixels of its sand. The
 * tests get their game from startBrush(), which clears the stage first, and drive it with single
 * touches or with brushOver() and clearPoints(). Progress hangs on the host's clock: a check point
 * clears on a move two clock seconds after its first pass, so the tests call advanceClock()
 * between passes. Tests that need assets or GL end early without them.
 */
#include "GameTestFixture.h"

#include "engine/base/String.h"
#include "engine/context/HeadlessEGLContext.h"
#include "engine/layout/AnimationManager.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "games/GameBoneDigBrush.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace game_test {
namespace {

// At the fixture's 1024 x 768 window the site's points are screen points: the
// site's root is at the window's middle and its sand (900 x 520, a stamp 48
// wide) centred 20 points below it.
const engine::Vec2 kSandCentre(512.f, 364.f);
// At 1024 x 768 the sand covers x from 62 to 962 (512 - 450 to 512 + 450) and y from 104 to 624.
// At another window size the layout scale changes and these figures no longer match the screen.
constexpr float kSandWidth = 900.f;
constexpr float kSandHeight = 520.f;
constexpr int kPointCount = 45;
// A spot left of the sand, over no check point.
const engine::Vec2 kAwayFromPoints(30.f, 364.f);

// The program's headless context, made once and never destroyed (the
// engine's singletons may be gone at exit).
engine::HeadlessEGLContext* glContext() {
    // A failed create() leaves a null pointer, and that is kept too: later calls do not try again,
    // and useGL() turns it into false.
    static auto* gs_context = engine::HeadlessEGLContext::create(1024, 768).release();
    return gs_context;
}

// The world point over the sand-texture pixel `q`.
engine::Vec2 worldOfSand(engine::Vec2 q) {
    // Sand pixels count from the lower left corner with y going up: pixel (0, 0) lies at world
    // (62, 104) and pixel (450, 260) at the sand's centre (512, 364).
    return {kSandCentre.x - kSandWidth * 0.5f + q.x, kSandCentre.y - kSandHeight * 0.5f + q.y};
}

// Image rows run from the top while sand pixels count y from the bottom, so the row is flipped: in
// a picture 520 high, y = 0 reads row 519 and y = 519 reads row 0.
int alphaAt(const engine::Image& picture, int x, int y) {
    return picture.getPixel(x, picture.getHeight() - 1 - y).a;
}

// Projects `p` onto the line through `a` and `b` and clamps the projection to the segment, so a
// pixel beyond an end is measured to that end. When both ends coincide, as for a tap, the squared
// length is zero; t then stays 0 instead of dividing by zero, and the result is the distance to
// `a`.
float distanceToSegment(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
    const engine::Vec2 ab(b.x - a.x, b.y - a.y);
    const float length2 = ab.x * ab.x + ab.y * ab.y;
    float t = length2 > 0.f ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / length2 : 0.f;
    t = std::clamp(t, 0.f, 1.f);
    return p.distance(engine::Vec2(a.x + ab.x * t, a.y + ab.y * t));
}

// Holds the clock and the brushing helpers that the tests share. advanceClock() and clearPoints()
// have to be public: the lambdas in the tests' tables call them through a GameBoneDigBrushTest
// reference, and C++ does not let a derived test class reach protected non-static members through
// a base reference. Static helpers such as brushOver() can stay protected.
class GameBoneDigBrushTest : public GameTest {
public:
    // Makes the headless context current for this test, at the fixture's window size.
    static bool useGL() {
        // Call this before the game is created, so that its sand texture is made in the current
        // context. The window size is set in the same step because worldOfSand() counts on 1024 x
        // 768; on false the size stays as it was.
        if (glContext() == nullptr || !glContext()->makeCurrent()) {
            return false;
        }
        setWindowSize(1024.f, 768.f);
        return true;
    }
    // The host's clock, which the check points read.
    void advanceClock(double seconds) {
        // The time adds up over a whole test and is not set back between table rows, so only
        // differences between two calls matter. The host's answer is text, hence the formatting;
        // three decimals keep the half-second steps of the storm test exact.
        m_seconds += seconds;
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", m_seconds);
        jvm().setAnswer("KdGameUtils.timeFrom1970", text);
    }
    // Clears `count` check points: a first pass over them, two seconds, a second pass.
    void clearPoints(GameBoneDigBrush* game, std::size_t count) {
        // The places are taken once, before the first pass, so both passes follow the same path
        // although points vanish during the second. A count of 28 ends the dig on the last move of
        // the second pass; a count of 0 gives two taps on the sand's centre without a move, which
        // clear nothing.
        const std::vector<engine::Vec2> places = pointPlaces(game, count);
        brushOver(places);
        advanceClock(2.0);
        brushOver(places);
    }

protected:
    void SetUp() override {
        // The base fixture comes first. The step of zero seconds then publishes the starting time,
        // so a game that asks for the clock before the test has moved it gets an answer.
        GameTest::SetUp();
        advanceClock(0.0);
    }

    // Whether `at` (world) falls on a button of the game menu.
    static bool onMenuButton(const engine::Vec2& at) {
        // A bounding box is expressed in the space of the node's parent, so `at` is converted into
        // the button's parent space before the check. A missing scene, menu or button counts as no
        // hit.
        engine::Node* menu =
            runningScene() != nullptr ? findTagged(runningScene(), GameBaseScene::kGameMenuTag) : nullptr;
        for (const char* tag :
             {GameBaseScene::kHomeButtonTag, GameBaseScene::kPrevButtonTag, GameBaseScene::kNextButtonTag}) {
            engine::Node* button = menu != nullptr ? findTagged(menu, tag) : nullptr;
            if (button != nullptr && button->getParent() != nullptr &&
                button->boundingBox().containsPoint(button->getParent()->convertToNodeSpace(at))) {
                return true;
            }
        }
        return false;
    }
    // Rows of a table each start a game of their own: the one before leaves
    // the stage first.
    static void leaveRunningScene() {
        if (runningScene() == nullptr) {
            return;
        }
        // The size is read before the director is reset and set again afterwards. A row that
        // chooses its own window before calling startBrush(), as the wide-screen test does,
        // therefore still has that window when its game is created.
        const engine::Size window = winSize();
        engine::Director::getInstance().replaceScene(engine::Scene::create());
        tick();
        tick();
        engine::Director::getInstance().resetForTests();
        engine::Director::getInstance().setOpenGLView(&engine::GLView::getInstance());
        setWindowSize(window.width, window.height);
    }
    GameBoneDigBrush* startBrush(int index = 1) {
        leaveRunningScene();
        GameBoneDigBrush* game = GameBoneDigBrush::create(index);
        // This is EXPECT and not ASSERT because a failing ASSERT returns without a value, which a
        // function returning a pointer does not allow. A null game is passed on, and the callers
        // stop on it with ASSERT_NE.
        EXPECT_NE(game, nullptr);
        if (game != nullptr) {
            runScene(game);
            tick(); // the frame timer starts on the first frame
        }
        return game;
    }
    static engine::Vec2 worldOf(const engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    // One stroke that begins in the middle of the sand and moves over each point.
    static void brushOver(const std::vector<engine::Vec2>& points) {
        // The touch goes down on the sand's centre, not on the first point, because a touch-down
        // alone records no pass; the points have to be reached by moves. The whole stroke happens
        // within one frame, and the closing tick lets the game work off the queued stamps.
        touchDown(1, kSandCentre);
        for (const engine::Vec2& at : points) {
            touchMove(1, at);
        }
        touchUp(1, points.empty() ? kSandCentre : points.back());
        tick();
    }
    static std::vector<engine::Vec2> pointPlaces(GameBoneDigBrush* game, std::size_t count) {
        std::vector<engine::Vec2> places;
        for (engine::Node* point : game->getCheckPoints()) {
            // Testing before the push makes a count of 0 give an empty list, and a count above the
            // number of points gives them all. The game's own order is kept, so equal counts name
            // the same points.
            if (places.size() == count) {
                break;
            }
            places.push_back(worldOf(point));
        }
        return places;
    }
    [[nodiscard]] long timesPlayed(const std::string& path) const {
        const std::vector<std::string> played = playedEffects();
        return std::count(played.begin(), played.end(), path);
    }
    [[nodiscard]] std::vector<std::string> cheers() const {
        std::vector<std::string> voices;
        for (const std::string& path : playedEffects()) {
            if (path.find("almostdone") != std::string::npos ||
                path.find("doinggreat") != std::string::npos) {
                voices.push_back(path);
            }
        }
        return voices;
    }

    // The tests read a "touchedtime" of zero as no pass yet, so the clock has to start at a value
    // other than zero.
    double m_seconds = 1767072000.0;
};

TEST_F(GameBoneDigBrushTest, SiteIsBuiltWithHiddenPointsTheSandTextureAndTheHint) {
    if (!requireAssets()) {
        return;
    }
    GameBoneDigBrush* game = startBrush(5);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getGameType(), GameBaseScene::kTypeBoneDig);
    EXPECT_FLOAT_EQ(game->getLayoutScale(), 1.f);
    ASSERT_NE(game->getSandTexture(), nullptr);
    EXPECT_EQ(game->getSandTexture()->getPixelsWide(), 900);
    EXPECT_EQ(game->getSandTexture()->getPixelsHigh(), 520);
    EXPECT_EQ(findTagged(game->getRootNode(), "spGround"), nullptr) << "the sand sprites leave the layout";
    EXPECT_EQ(findTagged(game->getRootNode(), "spGround2"), nullptr);
    ASSERT_EQ(game->getCheckPoints().size(), static_cast<std::size_t>(kPointCount));
    EXPECT_EQ(game->getRemainingPoints(), kPointCount);
    // The points are hidden by opacity 0 and not by visibility: a cleared point is told apart
    // later by isVisible() turning false, so an untouched one still has to count as visible.
    for (engine::Node* point : game->getCheckPoints()) {
        auto* touched = dynamic_cast<engine::String*>(point->getUserObject("touchedtime"));
        ASSERT_NE(touched, nullptr);
        EXPECT_EQ(touched->getText(), "0");
        EXPECT_EQ(dynamic_cast<engine::NodeRGBA*>(point)->getOpacity(), 0);
        EXPECT_FLOAT_EQ(point->getScale(), 50.f);
    }
    ASSERT_NE(game->getBrushHint(), nullptr);
    EXPECT_FALSE(game->getBrushTool()->isVisible());
    ASSERT_NE(game->getDust(), nullptr);
    EXPECT_FLOAT_EQ(game->getDust()->getEmissionRate(), 0.f);

    touchDown(1, kSandCentre);
    EXPECT_EQ(game->getBrushHint(), nullptr) << "the first touch takes the hint away";
    EXPECT_TRUE(game->getBrushTool()->isVisible());
    EXPECT_TRUE(game->getBrushEffect()->isVisible());
    EXPECT_FLOAT_EQ(game->getDust()->getEmissionRate(), 20.f);
    // The whole list is compared, so the sand sound must be the first and only effect since the
    // game was created.
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"sound/bone/dig_sand.mp3"});
    touchUp(1, kSandCentre);
    EXPECT_FALSE(game->getBrushEffect()->isVisible());
    EXPECT_FLOAT_EQ(game->getDust()->getEmissionRate(), 0.f);
    EXPECT_FLOAT_EQ(game->getBrushTool()->getRotation(), 0.f);
    EXPECT_TRUE(playedMusic().empty()) << "the brush game keeps whatever music plays";
}

// Reads the sand texture before and after one stroke and judges each pixel by its distance to the
// stroke's line: pixels on the line must have faded into the row's range, and pixels beyond a
// stamp's reach must be unchanged.
TEST_F(GameBoneDigBrushTest, SandVanishesExactlyUnderTheStampsPathAndNowhereElse) {
    if (!requireAssets()) {
        return;
    }
    if (!useGL()) {
        GTEST_SKIP() << "no headless GL context on this machine";
    }
    struct Row {
        const char* name;
        engine::Vec2 from; // sand-texture pixels
        engine::Vec2 to;
        int onPathMin; // remaining alpha on the path's line
        int onPathMax;
        int middleMax; // at the path's middle
    };
    // One stamp takes a fifth under its centre (255 -> 204); along a filled-in
    // stroke the stamps stand 12 pixels apart and overlap to about 165, less
    // at the ends.
    const Row rows[] = {
        {"a tap leaves one stamp", {300.f, 300.f}, {300.f, 300.f}, 201, 207, 207},
        {"a fast stroke is filled in along its line", {200.f, 150.f}, {600.f, 150.f}, 150, 207, 182},
        {"a slanted stroke", {200.f, 420.f}, {500.f, 250.f}, 150, 207, 182},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The previous row's game leaves before the context is made current again, and only then
        // is the next game built.
        leaveRunningScene();
        ASSERT_TRUE(useGL());
        GameBoneDigBrush* game = startBrush(1);
        ASSERT_NE(game, nullptr);
        ASSERT_NE(game->getSandTexture(), nullptr);
        const engine::Image before = game->getSandTexture()->newImage();
        ASSERT_EQ(before.getWidth(), 900);
        ASSERT_EQ(alphaAt(before, 450, 260), 255) << "the sand is drawn into the texture";

        touchDown(1, worldOfSand(row.from));
        // A tap has equal ends, so no move is sent and a single stamp is expected.
        if (row.to.distance(row.from) > 0.f) {
            touchMove(1, worldOfSand(row.to));
        }
        touchUp(1, worldOfSand(row.to));
        // No tick stands between the lift and this reading, so the strokes must have reached the
        // texture without waiting for a frame from the test.
        const engine::Image after = game->getSandTexture()->newImage();

        int onPath = 0;
        int changedFarAway = 0;
        for (int y = 0; y < after.getHeight(); ++y) {
            for (int x = 0; x < after.getWidth(); ++x) {
                const float d = distanceToSegment(engine::Vec2(static_cast<float>(x), static_cast<float>(y)),
                                                  row.from, row.to);
                const int was = alphaAt(before, x, y);
                const int now = alphaAt(after, x, y);
                // A stamp 48 wide reaches 24 pixels from its centre; the limit of 25 leaves a
                // pixel for soft edges, and a difference of 1 is allowed for rounding.
                if (d >= 25.f && std::abs(now - was) > 1) {
                    ++changedFarAway;
                }
                // Pixel coordinates are whole numbers, so for the tap only (300, 300) is nearer
                // than 1, and for the level stroke only the 401 pixels from x = 200 to 600 at y =
                // 150. Sand that was not fully opaque before is left out, because the expected
                // ranges start from 255.
                if (d < 1.f && was == 255) {
                    ++onPath;
                    EXPECT_GE(now, row.onPathMin) << "at " << x << ", " << y;
                    EXPECT_LE(now, row.onPathMax) << "at " << x << ", " << y;
                    // Leaves the whole test at the first wrong pixel, the remaining rows included,
                    // so that one bad stroke does not print hundreds of failures.
                    if (now < row.onPathMin || now > row.onPathMax) {
                        return;
                    }
                }
            }
        }
        EXPECT_GT(onPath, 0);
        const engine::Vec2 middle((row.from.x + row.to.x) * 0.5f, (row.from.y + row.to.y) * 0.5f);
        // A single stamp would leave about 204 here, so the limit of 182 for the strokes shows
        // that stamps overlap in the middle: two at full strength give 204 x 0.8, about 163. The
        // middles are (400, 150) and (350, 335).
        EXPECT_LE(alphaAt(after, static_cast<int>(middle.x), static_cast<int>(middle.y)), row.middleMax);
        EXPECT_EQ(changedFarAway, 0) << "sand farther than a stamp's radius from the path stays";
        EXPECT_TRUE(game->getPendingDraws().empty());
    }
}

// The first half checks the step count alone and needs no assets. The second half checks that the
// touches queue strokes with the right ends, which works only while no frame runs between the
// touches.
TEST_F(GameBoneDigBrushTest, FastMovesAreFilledInWithStampsAlongTheLine) {
    struct Row {
        const char* name;
        float distance;
        int steps;
    };
    const Row rows[] = {
        {"no movement", 0.f, 1},      {"within half a stamp", 24.f, 1}, {"just past half a stamp", 25.f, 2},
        {"one stamp width", 48.f, 4}, {"a fast finger", 400.f, 33},
    };
    // Up to half a stamp (24) one step is enough. Beyond it, the expected counts are the distance
    // divided by a quarter of the stamp (12), rounded down: 25 gives 2, 48 gives 4 and 400 gives
    // 33.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GameBoneDigBrush::stepsForDistance(row.distance, 48.f), row.steps);
    }
    if (!requireAssets()) {
        return;
    }
    GameBoneDigBrush* game = startBrush(1);
    ASSERT_NE(game, nullptr);
    ASSERT_FLOAT_EQ(game->getBrushStamp()->getContentSize().width, 48.f);
    touchDown(1, worldOfSand({100.f, 100.f}));
    touchMove(1, worldOfSand({110.f, 100.f}));
    touchMove(1, worldOfSand({410.f, 500.f}));
    // This is a reference to the game's live queue, so its entries must be read before the tick
    // below empties it.
    const std::deque<GameBoneDigBrush::Stroke>& queued = game->getPendingDraws();
    ASSERT_EQ(queued.size(), 3u);
    EXPECT_EQ(queued[0].steps, 1) << "the touch-down stamp";
    EXPECT_FLOAT_EQ(queued[0].from.x, 100.f);
    EXPECT_FLOAT_EQ(queued[0].to.x, 100.f);
    EXPECT_EQ(queued[1].steps, 1);
    EXPECT_FLOAT_EQ(queued[2].from.x, 110.f);
    EXPECT_FLOAT_EQ(queued[2].from.y, 100.f);
    EXPECT_FLOAT_EQ(queued[2].to.y, 500.f);
    // The move goes 300 across and 400 up, a distance of 500, and 500 / 12 rounded down is 41. Its
    // start is the end of the short move before it, so the line has no gap.
    EXPECT_EQ(queued[2].steps, 41) << "500 pixels in one move";
    EXPECT_EQ(game->getStrokeEvents(), 3);
    tick();
    EXPECT_TRUE(game->getPendingDraws().empty()) << "the next frame erases the queue";
    touchUp(1, worldOfSand({410.f, 500.f}));
}

// Each row plays one gesture on the same point of a new game. Together the rows fix two rules:
// only moves count as passes, and the gap between the first pass and the clearing move must be
// more than one second and at most two.
TEST_F(GameBoneDigBrushTest, CheckPointsClearOnlyOnAMoveTwoClockSecondsAfterTheFirstPass) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        const char* name;
        std::function<void(GameBoneDigBrushTest&, engine::Vec2)> play;
        int cleared;
    };
    const Row rows[] = {
        {"resting the finger on the point",
         [](GameBoneDigBrushTest& test, engine::Vec2 at) {
             touchDown(1, at);
             // Five clock seconds and five frames go by without a move, so time spent resting must
             // neither clear the point nor record a pass.
             for (int i = 0; i < 5; ++i) {
                 test.advanceClock(1.0);
                 tick();
             }
             touchUp(1, at);
         },
         0},
        {"one pass only",
         [](GameBoneDigBrushTest&, engine::Vec2 at) {
             brushOver({at, at, at});
         },
         0},
        {"a second pass one second later",
         [](GameBoneDigBrushTest& test, engine::Vec2 at) {
             brushOver({at});
             test.advanceClock(1.0);
             brushOver({at});
         },
         0},
        {"a second pass two seconds later",
         [](GameBoneDigBrushTest& test, engine::Vec2 at) {
             brushOver({at});
             test.advanceClock(2.0);
             brushOver({at});
         },
         1},
        {"a rest on the point, then a move two seconds later",
         [](GameBoneDigBrushTest& test, engine::Vec2 at) {
             // The touch-down records nothing, so the move two seconds later is only the first
             // pass. The point stays, but its "touchedtime" is no longer zero.
             touchDown(1, at);
             test.advanceClock(2.0);
             touchMove(1, at);
             touchUp(1, at);
         },
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameBoneDigBrush* game = startBrush(1);
        ASSERT_NE(game, nullptr);
        engine::Node* point = game->getCheckPoints()[22]; // the middle one
        row.play(*this, worldOf(point));
        EXPECT_EQ(game->getRemainingPoints(), kPointCount - row.cleared);
        EXPECT_EQ(point->hasTagStr("point"), row.cleared == 0);
        EXPECT_EQ(point->isVisible(), row.cleared == 0);
        const std::int64_t touched =
            std::atoll(dynamic_cast<engine::String*>(point->getUserObject("touchedtime"))->getCString());
        // Comparing with a std::string compares the text; two bare literals would compare their
        // addresses.
        EXPECT_EQ(touched == 0, row.name == std::string("resting the finger on the point"))
            << "only a move over the point records the first pass";
    }
}

// Also shows that one move records the first pass on each point it touches: the four points clear
// one after another below without the clock moving again, which could not happen if some had been
// left unmarked.
TEST_F(GameBoneDigBrushTest, OneMoveEventClearsOnePointWhereSeveralMeet) {
    if (!requireAssets()) {
        return;
    }
    GameBoneDigBrush* game = startBrush(1);
    ASSERT_NE(game, nullptr);
    // The corner where the hit boxes of four points meet.
    const std::vector<engine::Node*>& points = game->getCheckPoints();
    const engine::Vec2 a = worldOf(points[0]);
    engine::Vec2 corner(a.x + 50.f, a.y + 50.f);
    int meeting = 0;
    for (engine::Node* point : points) {
        meeting += point->boundingBox().containsPoint(point->getParent()->convertToNodeSpace(corner)) ? 1 : 0;
    }
    // The rest of the test relies on exactly four hit boxes covering the corner, so a changed
    // layout of the points stops it here.
    ASSERT_EQ(meeting, 4);
    brushOver({corner});
    advanceClock(2.0);
    // The counts go 44, 43, 42, 41 and stay at 41: the fifth move finds no point left under the
    // corner.
    for (int moves = 1; moves <= 5; ++moves) {
        SCOPED_TRACE(moves);
        touchDown(1, kSandCentre);
        touchMove(1, corner);
        touchUp(1, corner);
        EXPECT_EQ(game->getRemainingPoints(), kPointCount - std::min(moves, 4));
    }
}

// Cheers are collected over many strokes because a single one may pick any of the allowed voices.
// One "almostdone" among the forty is enough to show that it is allowed, and none may turn up
// where it is not.
TEST_F(GameBoneDigBrushTest, CheersFollowTheProgressAndTheLocale) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        const char* name;
        const char* locale;
        std::size_t pointsCleared;
        bool almostDoneHeard;
    };
    // 14 of 45 cleared leaves 31, under 70 %; 28 would end the dig.
    const Row rows[] = {
        {"English at the start hears only doing-great", "en", 0, false},
        {"English a little on hears only doing-great", "en", 13, false},
        {"English past 30 percent hears all four", "en", 14, true},
        {"Korean from the start", "ko", 0, true},
        {"Japanese from the start", "ja", 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setSelectedLocale(row.locale);
        GameBoneDigBrush* game = startBrush(1);
        ASSERT_NE(game, nullptr);
        clearPoints(game, row.pointsCleared);
        ASSERT_EQ(game->getRemainingPoints(), kPointCount - static_cast<int>(row.pointsCleared));
        // Clearing the points has already played sand sounds; they must be dropped, or the exact
        // count at the end of the row would be too high.
        audio().clearCalls();
        // 40 strokes of 149 moves: the 150th event of each (the touch-down
        // counts as the first) cheers once.
        for (int stroke = 0; stroke < 40; ++stroke) {
            touchDown(1, kSandCentre);
            for (int i = 0; i < 149; ++i) {
                // The finger swings between x = 30 and x = 38, left of the sand's edge at 62. It
                // passes no check point, so the progress stays as the row set it while the events
                // add up.
                touchMove(
                    1, engine::Vec2(kAwayFromPoints.x + static_cast<float>(i % 2) * 8.f, kAwayFromPoints.y));
            }
            touchUp(1, kAwayFromPoints);
            tick();
        }
        const std::vector<std::string> voices = cheers();
        ASSERT_EQ(voices.size(), 40u);
        bool almostDone = false;
        for (const std::string& voice : voices) {
            const std::string suffix = std::string("_") + row.locale + ".mp3";
            // The length is tested first because the sizes are unsigned: for a voice shorter than
            // the suffix the subtraction would wrap around to a huge position.
            EXPECT_TRUE(voice.size() > suffix.size() &&
                        voice.compare(voice.size() - suffix.size(), suffix.size(), suffix) == 0)
                << voice;
            almostDone = almostDone || voice.find("almostdone") != std::string::npos;
        }
        EXPECT_EQ(almostDone, row.almostDoneHeard);
        // The sand sound at the touch-down and on the 50th, 100th and 150th events.
        EXPECT_EQ(timesPlayed("sound/bone/dig_sand.mp3"), 40 * 4);
    }
}

// Follows the ending in order: the last point, the fossil fading into the body, the dinosaur's
// film, the speaking card and the replay. The waits build on one another, so a changed duration
// shifts the checks after it. Recorded sounds are cleared before a phase whose exact list is
// compared.
TEST_F(GameBoneDigBrushTest, ClearingMostPointsBringsTheDinosaurAndItsSpeakingCard) {
    if (!requireAssets()) {
        return;
    }
    GameBoneDigBrush* game = startBrush(1);
    ASSERT_NE(game, nullptr);
    std::vector<engine::Vec2> places = pointPlaces(game, 28);
    brushOver(places);
    advanceClock(2.0);
    // The place is copied, not referenced, because the pop_back() that follows removes the
    // element. Holding it back leaves 27 points cleared and 18 standing, just short of the finish.
    const engine::Vec2 last = places.back();
    places.pop_back();
    brushOver(places);
    EXPECT_FALSE(game->isFinished()) << "18 of 45 left is 40 %, not below it";
    EXPECT_TRUE(game->isDrawEnabled());

    audio().clearCalls();
    touchDown(1, kSandCentre);
    touchMove(1, last);
    // 17 of 45 is about 38 %, below the 40 % limit. No frame runs between the move and this check,
    // so the finish has to begin inside the move itself.
    EXPECT_TRUE(game->isFinished());
    EXPECT_FALSE(game->isDrawEnabled());
    EXPECT_FALSE(game->isBrushing());
    EXPECT_FALSE(game->getBrushTool()->isVisible());
    const std::vector<std::string> played = playedEffects();
    // Either sound may be picked, but only one of them, and only once.
    EXPECT_TRUE(std::count(played.begin(), played.end(), "sound/bone/change1.mp3") +
                    std::count(played.begin(), played.end(), "sound/bone/change2.mp3") ==
                1);
    // The finger is still down when the finish begins, so the rest of the stroke arrives at a game
    // that no longer brushes.
    touchMove(1, kSandCentre);
    touchUp(1, kSandCentre);
    EXPECT_EQ(game->getRemainingPoints(), 17) << "no brushing after the finish began";

    engine::Node* body = findTagged(game->getRootNode(), "spBody");
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isVisible());
    tickFor(0.85f);
    EXPECT_EQ(dynamic_cast<engine::NodeRGBA*>(body)->getOpacity(), 255);
    EXPECT_EQ(dynamic_cast<engine::NodeRGBA*>(findTagged(game->getRootNode(), "spBone"))->getOpacity(), 0);
    EXPECT_EQ(dynamic_cast<engine::NodeRGBA*>(findTagged(game, "finishbg"))->getOpacity(), 255);
    EXPECT_EQ(game->getFinishMov(), nullptr);
    audio().clearCalls();
    // With the 0.85 seconds before, this makes 2.4 seconds from the finish to the dinosaur's
    // appearance, the same wait that the test of the indexes uses.
    tickFor(1.55f);
    ASSERT_NE(game->getFinishMov(), nullptr);
    EXPECT_FALSE(body->isVisible());
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"sound/bone/02_effect.mp3"});
    const BoneDigFinishShow& show = game->getFinishShow();
    ASSERT_NE(show.getCard(), nullptr);
    EXPECT_FALSE(show.getCard()->isVisible());
    // 460.8 - 610 is -149.2, so the card waits with its position left of the window until the film
    // ends.
    EXPECT_FLOAT_EQ(show.getCard()->getPositionX(), 1024.f * 0.45f - 610.f);
    EXPECT_FALSE(show.isDinoTappable());

    audio().clearCalls();
    tickFor(1.9f); // the dinosaur's "mov" ends
    EXPECT_EQ(show.getMovPlays(), 1);
    EXPECT_TRUE(show.isDinoTappable());
    EXPECT_TRUE(show.getCard()->isVisible());
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"sound/bone/02_en.mp3"});
    EXPECT_EQ(show.getCardState(), "") << "the card is turning";
    // A turn takes up to 1.1 seconds, split here into 0.6 and 0.5 so that a tap can fall in the
    // middle. The state is empty while the card turns and "open" or "close" once it rests.
    tickFor(0.6f);
    audio().clearCalls();
    ASSERT_TRUE(show.getBackCard()->isVisible());
    tap(centreOf(show.getBackCard()));
    EXPECT_EQ(show.getCardState(), "") << "a tap while it turns does nothing";
    EXPECT_TRUE(show.isDinoTappable()) << "nor does it replay the dinosaur";
    EXPECT_TRUE(playedEffects().empty());
    tickFor(0.5f);
    ASSERT_EQ(show.getCardState(), "open");

    audio().clearCalls();
    tap(centreOf(show.getBackCard()));
    EXPECT_EQ(show.getCardState(), "");
    EXPECT_TRUE(playedEffects().empty()) << "closing says nothing";
    tickFor(1.1f);
    ASSERT_EQ(show.getCardState(), "close");
    tap(centreOf(show.getFrontCard()));
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"sound/bone/02_en.mp3"});
    tickFor(1.1f);
    EXPECT_EQ(show.getCardState(), "open");

    audio().clearCalls();
    tap(engine::Vec2(512.f, 600.f)); // the site, away from the card
    EXPECT_FALSE(show.isDinoTappable());
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"sound/bone/02_effect.mp3"});
    tap(engine::Vec2(512.f, 600.f));
    EXPECT_EQ(playedEffects().size(), 1u) << "no replay until the play ends";
    tickFor(1.9f);
    EXPECT_EQ(show.getMovPlays(), 2);
    EXPECT_TRUE(show.getCard()->isVisible());
}

// Ends the dig by real brushing, so that the sand still holds its normal, only partly faded pixels
// when the finish clears it.
TEST_F(GameBoneDigBrushTest, SandTextureIsClearedAtTheFinish) {
    if (!requireAssets()) {
        return;
    }
    if (!useGL()) {
        GTEST_SKIP() << "no headless GL context on this machine";
    }
    GameBoneDigBrush* game = startBrush(1);
    ASSERT_NE(game, nullptr);
    clearPoints(game, 28);
    ASSERT_TRUE(game->isFinished());
    const engine::Image sand = game->getSandTexture()->newImage();
    int opaque = 0;
    // Every fourth pixel in both directions is read, 225 x 130 samples, and one with any alpha
    // left counts, not just a fully opaque one.
    for (int y = 0; y < sand.getHeight(); y += 4) {
        for (int x = 0; x < sand.getWidth(); x += 4) {
            opaque += alphaAt(sand, x, y) > 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(opaque, 0);
}

TEST_F(GameBoneDigBrushTest, LivingDinosaurStandsWhereItsIndexPutsIt) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        const char* name;
        int index;
        engine::Vec2 position; // in the site's root; "spBody" stands at (0, -20)
        bool fromSite;
    };
    const Row rows[] = {
        {"index 1 on the body", 1, {0.f, -20.f}, false},
        {"index 3 is the site's own animated body", 3, {0.f, -20.f}, true},
        {"index 5 on the body", 5, {0.f, -20.f}, false},
        {"index 7", 7, {-124.f, -240.f}, false},
        {"index 9", 9, {15.f, -62.f}, false},
        {"index 11", 11, {-39.f, -126.f}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameBoneDigBrush* game = startBrush(row.index);
        ASSERT_NE(game, nullptr);
        engine::Node* ccbBody = findTagged(game->getRootNode(), "ccbBody");
        // The second call checks that a finish already under way is not started again; one
        // dinosaur must still appear after the usual 2.4 seconds.
        game->finishAction();
        game->finishAction();
        tickFor(2.4f);
        engine::Node* movie = game->getFinishMov();
        ASSERT_NE(movie, nullptr);
        // Where the site brings its own animated body, the film must be that very node and not a
        // copy. In the other rows the film is a different node, placed directly in the site's
        // root.
        EXPECT_EQ(movie == ccbBody, row.fromSite);
        EXPECT_TRUE(movie->isVisible());
        if (!row.fromSite) {
            EXPECT_EQ(movie->getParent(), game->getRootNode());
        }
        EXPECT_FLOAT_EQ(movie->getPosition().x, row.position.x);
        EXPECT_FLOAT_EQ(movie->getPosition().y, row.position.y);
        auto* timelines = dynamic_cast<engine::AnimationManager*>(movie->getUserObject());
        ASSERT_NE(timelines, nullptr);
        EXPECT_EQ(timelines->getRunningTimelineName(), "mov");
        game->showFinishMov();
        EXPECT_EQ(game->getFinishMov(), movie) << "only the first call shows the dinosaur";
    }
}

TEST_F(GameBoneDigBrushTest, WideScreensGetTheWideSiteAndFinishBackgrounds) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        const char* name;
        float width;
        float height;
        const char* finishPicture;
    };
    const Row rows[] = {
        {"4:3", 2048.f, 1536.f, "bones_last.jpg"},
        {"16:9", 1920.f, 1080.f, "bones_last.jpg"},
        {"19.5:9", 2960.f, 1440.f, "bones_last_x.png"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The window must be set before startBrush(), because the game picks its scale and
        // pictures when it is built. The scales are 1536 / 768 = 2, 1080 / 768 = 1.40625 and 1440
        // / 768 = 1.875.
        setWindowSize(row.width, row.height);
        GameBoneDigBrush* game = startBrush(1);
        ASSERT_NE(game, nullptr);
        EXPECT_FLOAT_EQ(game->getLayoutScale(), row.height / 768.f);
        auto* background = dynamic_cast<engine::Sprite*>(findTagged(game->getRootNode(), "spBG"));
        ASSERT_NE(background, nullptr);
        // The site's background sits under the scaled root, so its width is multiplied by the
        // layout scale as well. The finish picture is looked up from the game itself and is
        // measured by its own scale alone. Half a pixel is allowed for rounding.
        const float shownWidth =
            background->getContentSize().width * background->getScaleX() * game->getLayoutScale();
        EXPECT_GE(shownWidth + 0.5f, row.width) << "the site's background covers the window";
        auto* finish = dynamic_cast<engine::Sprite*>(findTagged(game, "finishbg"));
        ASSERT_NE(finish, nullptr);
        EXPECT_NE(finish->getTexture()->getFilePath().find(row.finishPicture), std::string::npos);
        EXPECT_GE(finish->getContentSize().width * finish->getScaleX() + 0.5f, row.width);
        EXPECT_GE(finish->getContentSize().height * finish->getScaleY() + 0.5f, row.height);
        EXPECT_EQ(finish->getOpacity(), 0);
    }
}

// Each row stops the game in a different phase, swaps in an empty scene and compares what is left
// with the state before the game. Textures are counted after unused ones are dropped, both before
// and after, so that the two counts can be compared.
TEST_F(GameBoneDigBrushTest, LeavingAtAnyMomentLeavesNoTimersActionsSoundsOrTexturesBehind) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        const char* name;
        std::function<void(GameBoneDigBrushTest&, GameBoneDigBrush*)> play;
    };
    const Row rows[] = {
        {"while the hint plays", [](GameBoneDigBrushTest&, GameBoneDigBrush*) { tickFor(0.3f); }},
        {"in the middle of a stroke",
         [](GameBoneDigBrushTest&, GameBoneDigBrush*) {
             touchDown(1, kSandCentre);
             touchMove(1, engine::Vec2(600.f, 400.f));
         }},
        {"while the fossil turns",
         [](GameBoneDigBrushTest& test, GameBoneDigBrush* game) {
             // Half a second lies inside the 0.85 seconds of the fade from bone to body.
             test.clearPoints(game, 28);
             tickFor(0.5f);
         }},
        {"while the card comes",
         [](GameBoneDigBrushTest&, GameBoneDigBrush* game) {
             // The film starts after 2.4 seconds and runs for up to 1.9, so at 4.5 seconds the
             // card is on its way.
             game->finishAction();
             tickFor(4.5f);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::TextureCache::getInstance().removeUnusedTextures();
        const std::size_t texturesBefore = engine::TextureCache::getInstance().getTextureCount();
        GameBoneDigBrush* game = startBrush(9);
        ASSERT_NE(game, nullptr);
        row.play(*this, game);
        {
            // The list lives in its own block so that it is gone before the textures are counted.
            // The check that something is running keeps the row from passing merely because there
            // was nothing to stop.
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
        // Texture loads still under way are delivered first; one arriving after the count would go
        // unnoticed.
        deliverAsyncTextures();
        engine::TextureCache::getInstance().removeUnusedTextures();
        EXPECT_EQ(engine::TextureCache::getInstance().getTextureCount(), texturesBefore);
        engine::Director::getInstance().resetForTests();
        engine::Director::getInstance().setOpenGLView(&engine::GLView::getInstance());
    }
}

TEST_F(GameBoneDigBrushTest, AStormOfTouchesAndStrokesNeverBreaksTheGame) {
    if (!requireAssets()) {
        return;
    }
    GameBoneDigBrush* game = startBrush(7);
    ASSERT_NE(game, nullptr);
    // A fixed seed gives the same events on each run with the same standard library, so a failure
    // can be repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0.f, 1024.f);
    std::uniform_real_distribution<float> y(0.f, 768.f);
    std::uniform_int_distribution<int> kind(0, 9);
    bool down = false;
    for (int event = 0; event < 5000; ++event) {
        const engine::Vec2 at(x(random), y(random));
        const int k = kind(random);
        // Only touch-downs are kept off the menu buttons, since a press there could leave the
        // game; moves may pass over them. A skipped event skips the clock step below too.
        if ((!down || k == 0) && onMenuButton(at)) {
            continue; // the storm stays in the game
        }
        // With no finger down, any draw becomes a touch-down. With one down, 0 sends a second
        // touch-down without a lift, 1 to 7 move, 8 lifts and 9 cancels.
        if (!down || k == 0) {
            touchDown(1, at);
            down = true;
        } else if (k < 8) {
            touchMove(1, at);
        } else if (k == 8) {
            touchUp(1, at);
            down = false;
        } else {
            touchCancel(1, at);
            down = false;
        }
        // A frame runs only about once in seven events, so strokes, lifts and cancels pile up
        // between frames, and the clock moves far enough for points to clear.
        if (event % 7 == 0) {
            advanceClock(0.5);
            tick();
        }
    }
    touchUp(1, kSandCentre);
    tickFor(6.f);
    EXPECT_GE(game->getRemainingPoints(), 0);
    EXPECT_TRUE(game->getPendingDraws().empty());
    // Whether the storm clears enough points is left open, so the finished state is checked only
    // if it was reached.
    if (game->isFinished()) {
        EXPECT_FALSE(game->isDrawEnabled());
    }
    EXPECT_EQ(runningScene(), game) << "brushing never leaves the game";
}

} // namespace
} // namespace game_test

/*
 * Drives a scroll view with simulated touches and frames and compares its offset, zoom and reports
 * with values worked out apart from it. The fixture builds a view in a scene, and a Recorder
 * serves as its delegate and finish listener. Most tests set an offset, drag or release a finger,
 * then advance frames. After a release, tickToFirstStep comes first and step follows; both keep
 * the counter that the Recorder reads, so a finish report can be compared with an exact step
 * number. Tests with rows call restart() before each row, since reports are counted per row.
 */
#include "framework/GavoScrollView.h"

#include "ScrollTestSupport.h"

#include "engine/nodes/Layer.h"
#include "engine/nodes/Node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Size;
using engine::Vec2;

// Points travelled by a release at 2000 points per second, the speed (three times this length) at
// which the curve below starts at t0 = 0 and lasts one second.
constexpr double kCurveLength = 666.6667;

// Records what the view reports, with the frame it happened on.
class Recorder : public GavoScrollViewDelegate, public GavoScrollViewScrollFinishedListener {
public:
    // Keeps a pointer to the fixture's step counter rather than its value, so a report is stamped
    // with the step during which it arrives.
    explicit Recorder(const int* frame) : m_frame(frame) {}
    void scrollViewDidScroll(GavoScrollView*) override { ++scrolls; }
    void scrollViewDidZoom(GavoScrollView*) override { ++zooms; }
    void onScrollViewXScrollFinished(GavoScrollView*) override { xFinished.push_back(*m_frame); }
    void onScrollViewYScrollFinished(GavoScrollView*) override { yFinished.push_back(*m_frame); }

    int scrolls = 0;
    int zooms = 0;
    std::vector<int> xFinished;
    std::vector<int> yFinished;

private:
    const int* m_frame;
};

// The release curve, written independently of the view: starting with speed
// v0 (points per second) the content has travelled A·((1 − t0)³ − (1 − t)³)
// after τ seconds, where t0 = 1 − √(v0 / 3A) and t = min(t0 + τ, 1).
double referenceTravel(double v0, double seconds) {
    // Picks the place on the curve where its speed equals v0. A release at 2000 gives t0 = 0; one
    // at 4000 gives t0 = -0.414, so the curve lasts 1.414 seconds instead of one.
    const double t0 = 1.0 - std::sqrt(v0 / (3.0 * kCurveLength));
    // Beyond t = 1 the travel stays constant, so times past the end are valid input.
    const double t = std::min(t0 + seconds, 1.0);
    return kCurveLength * (std::pow(1.0 - t0, 3.0) - std::pow(1.0 - t, 3.0));
}

// The spring-back from `distance` points outside: what is left after τ
// seconds, the remaining distance shrinking with the cube of the time left.
double referenceRemaining(double distance, double seconds) {
    // The time the whole way back takes, taken from the same curve length: 100 points need the
    // cube root of 0.15, about 0.53 seconds. `distance` must be above zero, as `span` is a divisor
    // below.
    const double span = std::cbrt(distance / kCurveLength);
    const double left = std::max(0.0, span - seconds) / span;
    return distance * left * left * left;
}

class GavoScrollViewTest : public scroll_test::ScrollTest {
protected:
    void SetUp() override {
        scroll_test::ScrollTest::SetUp();
        // Stays at -1 until tickToFirstStep, so a finish report that came before any deceleration
        // frame would be recorded as -1. The recorder is given the address of this member.
        m_stepFrame = -1;
        m_recorder = std::make_unique<Recorder>(&m_stepFrame);
    }

    // A view of `viewSize` at the origin of a plain parent node placed in the scene.
    GavoScrollView* makeView(const Size& viewSize, const Size& contentSize, int direction,
                             const Vec2& parentPosition = Vec2(), float parentScale = 1.f) {
        // The view sits at the parent's origin, so moving or scaling the parent changes where the
        // view is on the screen without touching the view's own coordinates.
        engine::Node* parent = engine::Node::create();
        parent->setPosition(parentPosition);
        parent->setScale(parentScale);
        GavoScrollView* view = GavoScrollView::create(viewSize, nullptr);
        view->setDirection(direction);
        view->setContentSize(contentSize);
        // The view gets plain pointers while the fixture keeps ownership of the recorder. They are
        // set after the direction and content size, so reports from those calls would not be
        // counted.
        view->setDelegate(m_recorder.get());
        view->setScrollFinishedListener(m_recorder.get());
        parent->addChild(view);
        scene()->addChild(parent);
        return view;
    }

    // A drag from `from` that passes the threshold with its first move and
    // then moves by `by` in `steps` moves 10 ms apart.
    void drag(const Vec2& from, const Vec2& by, int steps) {
        // Leaves the finger down: the caller ends the touch, or checks the state in the middle of
        // the drag.
        began(from);
        wait(0.01);
        // Eight points pass the threshold of 7 pixels at 160 DPI under an unscaled parent. That
        // move does not shift the content, so the content then follows by exactly `by`. At 320
        // DPI, where the threshold is 14 pixels, this first move would not be enough.
        const Vec2 threshold = from + Vec2(by.x > 0.f ? 8.f : (by.x < 0.f ? -8.f : 0.f),
                                           by.y > 0.f ? 8.f : (by.y < 0.f ? -8.f : 0.f));
        moved(threshold);
        for (int i = 1; i <= steps; ++i) {
            wait(0.01);
            // Positions are computed from the threshold point and not from the previous move, so
            // rounding does not add up and the last move lands on the full distance.
            moved(threshold + by * (static_cast<float>(i) / static_cast<float>(steps)));
        }
    }

    // Frames after a release, counted from the first deceleration step (the
    // first frame after scheduling only starts the step's clock).
    void tickToFirstStep() {
        m_stepFrame = 0;
        tick();
    }
    void step() {
        // Counts up before the frame runs, so reports made during the first step carry the number
        // 1.
        ++m_stepFrame;
        tick();
    }

    int m_stepFrame = -1;
    std::unique_ptr<Recorder> m_recorder;
};

// The move that crosses the threshold leaves the offset alone, and later moves count from that
// finger position. In the first row 6.5 pixels are too few, 7.5 pass without moving the content,
// and the next 10 points take it from -150 to -140.
TEST_F(GavoScrollViewTest, TheContentFollowsTheFingerOnlyPastTheThresholdAndAlongItsDirection) {
    struct Move {
        Vec2 finger;
        Vec2 offset;
    };
    struct Row {
        const char* name;
        int direction;
        int dpi;
        Vec2 parentPosition;
        float parentScale;
        Size contentSize;
        Vec2 startOffset;
        Vec2 begin;
        std::vector<Move> moves;
    };
    const Size tall(100.f, 400.f);
    // In the row with both directions, (54, 54) is 5.7 pixels from the start and (55, 55) is 7.1,
    // so the second passes although neither axis alone does. In the scaled row the finger passes
    // after 12 screen pixels, which are only 6 points in the view; the following 20 pixels move
    // the content by 20 / 2 = 10.
    const std::vector<Row> rows = {
        {"0.04375 inch is 7 pixels at 160 DPI; passing it does not make the content jump",
         GavoScrollView::kDirectionVertical,
         160,
         Vec2(),
         1.f,
         tall,
         Vec2(0.f, -150.f),
         Vec2(50.f, 50.f),
         {{{50.f, 56.5f}, {0.f, -150.f}},
          {{50.f, 57.5f}, {0.f, -150.f}},
          {{50.f, 67.5f}, {0.f, -140.f}},
          {{50.f, 47.5f}, {0.f, -160.f}}}},
        {"a vertical view ignores horizontal movement",
         GavoScrollView::kDirectionVertical,
         160,
         Vec2(),
         1.f,
         tall,
         Vec2(0.f, -150.f),
         Vec2(50.f, 50.f),
         {{{80.f, 50.f}, {0.f, -150.f}},
          {{95.f, 52.f}, {0.f, -150.f}},
          {{95.f, 60.f}, {0.f, -150.f}},
          {{60.f, 70.f}, {0.f, -140.f}}}},
        {"a horizontal view ignores vertical movement",
         GavoScrollView::kDirectionHorizontal,
         160,
         Vec2(),
         1.f,
         Size(400.f, 100.f),
         Vec2(-150.f, 0.f),
         Vec2(50.f, 50.f),
         {{{50.f, 90.f}, {-150.f, 0.f}}, {{60.f, 90.f}, {-150.f, 0.f}}, {{70.f, 20.f}, {-140.f, 0.f}}}},
        {"both directions measure the whole distance",
         GavoScrollView::kDirectionBoth,
         160,
         Vec2(),
         1.f,
         Size(400.f, 400.f),
         Vec2(-150.f, -150.f),
         Vec2(50.f, 50.f),
         {{{54.f, 54.f}, {-150.f, -150.f}},
          {{55.f, 55.f}, {-150.f, -150.f}},
          {{65.f, 60.f}, {-140.f, -145.f}}}},
        {"at 320 DPI the threshold is 14 pixels",
         GavoScrollView::kDirectionVertical,
         320,
         Vec2(),
         1.f,
         tall,
         Vec2(0.f, -150.f),
         Vec2(50.f, 50.f),
         {{{50.f, 63.f}, {0.f, -150.f}}, {{50.f, 65.f}, {0.f, -150.f}}, {{50.f, 75.f}, {0.f, -140.f}}}},
        {"under a parent moved and scaled by 2 the threshold is measured on the screen and the content moves "
         "by "
         "the finger's distance in the view",
         GavoScrollView::kDirectionVertical,
         160,
         Vec2(200.f, 100.f),
         2.f,
         tall,
         Vec2(0.f, -150.f),
         Vec2(300.f, 200.f),
         {{{300.f, 205.f}, {0.f, -150.f}}, {{300.f, 212.f}, {0.f, -150.f}}, {{300.f, 232.f}, {0.f, -140.f}}}},
        {"a finger outside the view moves nothing",
         GavoScrollView::kDirectionVertical,
         160,
         Vec2(),
         1.f,
         tall,
         Vec2(0.f, -150.f),
         Vec2(50.f, 50.f),
         {{{50.f, 60.f}, {0.f, -150.f}}, {{50.f, 70.f}, {0.f, -140.f}}, {{50.f, 130.f}, {0.f, -140.f}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        restart();
        setDpi(row.dpi);
        GavoScrollView* view =
            makeView(Size(100.f, 100.f), row.contentSize, row.direction, row.parentPosition, row.parentScale);
        view->setContentOffset(row.startOffset, false);
        began(row.begin);
        for (std::size_t i = 0; i < row.moves.size(); ++i) {
            SCOPED_TRACE("move " + std::to_string(i));
            wait(0.01);
            moved(row.moves[i].finger);
            // Checked after each move, so a jump that a later move would make up for is still
            // caught.
            EXPECT_NEAR(view->getContentOffset().x, row.moves[i].offset.x, 1e-3f);
            EXPECT_NEAR(view->getContentOffset().y, row.moves[i].offset.y, 1e-3f);
        }
        ended(row.moves.back().finger);
    }
}

// Compares each step with the reference curve and not just the resting place, so a wrong shape
// with the right end fails too. The start offsets lie far from both ends of the range (-5700 to
// 0), which keeps the bounce out of the picture.
TEST_F(GavoScrollViewTest, AReleaseDeceleratesAlongTheCurveFrameByFrameAndReportsWhenItRests) {
    struct Row {
        const char* name;
        float fingerStep; // points per 10 ms, two moves
        Vec2 startOffset;
        double releaseSpeed;
        int restingStep; // the step on which the motion dies out
        double travel;   // written out from the curve
    };
    // The motion rests before the curve has run out. With 60 frames per second, step 51 at speed
    // 2000 is t = 0.85, which leaves 0.15³ of the length, 2.25 points: 666.67 - 2.25 = 664.42. On
    // that curve step 50 still moves 1.02 points and step 51 only 0.84. The capped row ends in the
    // same way, 2.95 points short of 1885.62.
    const std::vector<Row> rows = {
        {"20 points per 10 ms is 2000 points per second", 20.f, Vec2(0.f, -5000.f), 2000.0, 51, 664.42},
        {"a downward fling mirrors it", -20.f, Vec2(0.f, -1000.f), -2000.0, 51, -664.42},
        {"100 points per 10 ms is capped at 4000 points per second", 100.f, Vec2(0.f, -5000.f), 4000.0, 75,
         1882.67},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        restart();
        GavoScrollView* view =
            makeView(Size(300.f, 300.f), Size(300.f, 6000.f), GavoScrollView::kDirectionVertical);
        view->setContentOffset(row.startOffset, false);
        // The threshold move, then two moves of fingerStep 10 ms apart.
        const float sign = row.fingerStep > 0.f ? 1.f : -1.f;
        // Starts near the edge the finger moves away from, so that it stays inside the view: the
        // longest drag ends at 20 + 8 + 200 = 228 of 300. A finger outside would no longer move
        // the content.
        const Vec2 start(150.f, sign > 0.f ? 20.f : 280.f);
        began(start);
        wait(0.01);
        moved(start + Vec2(0.f, 8.f * sign));
        wait(0.01);
        moved(start + Vec2(0.f, 8.f * sign + row.fingerStep));
        wait(0.01);
        moved(start + Vec2(0.f, 8.f * sign + 2.f * row.fingerStep));
        const float released = view->getContentOffset().y;
        ended(start + Vec2(0.f, 8.f * sign + 2.f * row.fingerStep));

        tickToFirstStep();
        EXPECT_FLOAT_EQ(view->getContentOffset().y, released) << "the first frame only starts the steps";
        const double speed = std::fabs(row.releaseSpeed);
        const double direction = row.releaseSpeed > 0.0 ? 1.0 : -1.0;
        for (int k = 1; k <= row.restingStep; ++k) {
            step();
            SCOPED_TRACE("step " + std::to_string(k));
            // Computed from the released offset and the total time on each pass, so errors of
            // single steps cannot add up in the expected value.
            const double expected =
                released + direction * referenceTravel(speed, k * scroll_test::kFrameSeconds);
            ASSERT_NEAR(view->getContentOffset().y, expected, 0.05);
        }
        EXPECT_NEAR(view->getContentOffset().y - released, row.travel, 0.05);
        EXPECT_EQ(m_recorder->xFinished, std::vector<int>{1}) << "the still axis reports on the first step";
        EXPECT_EQ(m_recorder->yFinished, std::vector<int>{row.restingStep});
        const float rest = view->getContentOffset().y;
        // Two more frames show that the offset stays put and that the end is not reported twice.
        step();
        step();
        EXPECT_FLOAT_EQ(view->getContentOffset().y, rest);
        EXPECT_EQ(m_recorder->yFinished.size(), 1u);
    }
}

// The drag asks for 350 points past an end and gets no more than the margin. After the release one
// step holds the content there, then it returns along the reference curve. The finish is reported
// when it lands, not when it stops at the margin.
TEST_F(GavoScrollViewTest, ContentPulledPastAnEndStopsAtTheBounceMarginAndSpringsBackExactlyToTheEdge) {
    struct Row {
        const char* name;
        int direction;
        float headWidth, tailWidth, headHeight, tailHeight;
        float containerScale;
        Size contentSize;
        Vec2 startOffset;
        Vec2 from;
        Vec2 by;
        Vec2 limit; // offset at the end of the drag
        Vec2 edge;  // offset after the spring-back
        int landingStep;
    };
    // Head and tail lie at opposite ends of the offset range on the two axes. Horizontally the
    // head is the left end at offset 0 and the tail the right end at 400 - 1600 = -1200.
    // Vertically the head is the top end at -1200 and the tail the bottom end at 0.
    const std::vector<Row> rows = {
        {"head bounce width 100: at most 100 past the left end", GavoScrollView::kDirectionHorizontal, 100.f,
         0.f, 0.f, 0.f, 1.f, Size(1600.f, 400.f), Vec2(0.f, 0.f), Vec2(20.f, 200.f), Vec2(350.f, 0.f),
         Vec2(100.f, 0.f), Vec2(0.f, 0.f), 22},
        {"the margin is times the container's scale", GavoScrollView::kDirectionHorizontal, 100.f, 0.f, 0.f,
         0.f, 2.f, Size(1600.f, 400.f), Vec2(0.f, 0.f), Vec2(20.f, 200.f), Vec2(350.f, 0.f), Vec2(200.f, 0.f),
         Vec2(0.f, 0.f), 31},
        {"tail bounce width 40 past the right end", GavoScrollView::kDirectionHorizontal, 0.f, 40.f, 0.f, 0.f,
         1.f, Size(1600.f, 400.f), Vec2(-1200.f, 0.f), Vec2(380.f, 200.f), Vec2(-350.f, 0.f),
         Vec2(-1240.f, 0.f), Vec2(-1200.f, 0.f), 14},
        {"tail bounce height 40 past the bottom end", GavoScrollView::kDirectionVertical, 0.f, 0.f, 0.f, 40.f,
         1.f, Size(400.f, 1600.f), Vec2(0.f, 0.f), Vec2(200.f, 20.f), Vec2(0.f, 350.f), Vec2(0.f, 40.f),
         Vec2(0.f, 0.f), 14},
        {"head bounce height 30 past the top end", GavoScrollView::kDirectionVertical, 0.f, 0.f, 30.f, 0.f,
         1.f, Size(400.f, 1600.f), Vec2(0.f, -1200.f), Vec2(200.f, 380.f), Vec2(0.f, -350.f),
         Vec2(0.f, -1230.f), Vec2(0.f, -1200.f), 12},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        restart();
        GavoScrollView* view = makeView(Size(400.f, 400.f), row.contentSize, row.direction);
        // Scaling by 2 doubles the margin from 100 to 200. It does not move the edge in that row,
        // because the left end is at offset 0 at either scale.
        view->getContainer()->setScale(row.containerScale);
        view->setHeadBounceWidth(row.headWidth);
        view->setTailBounceWidth(row.tailWidth);
        view->setHeadBounceHeight(row.headHeight);
        view->setTailBounceHeight(row.tailHeight);
        view->setContentOffset(row.startOffset, false);
        drag(row.from, row.by, 1);
        EXPECT_NEAR(view->getContentOffset().x, row.limit.x, 1e-3f);
        EXPECT_NEAR(view->getContentOffset().y, row.limit.y, 1e-3f);
        ended(row.from + row.by);

        const bool isX = row.direction == GavoScrollView::kDirectionHorizontal;
        // Reduces both directions to one signed axis. `outwards` then tells on which side of the
        // edge the content hangs, so one formula serves head and tail.
        const auto along = [isX](const Vec2& p) { return isX ? p.x : p.y; };
        const double overshoot = std::fabs(along(row.limit) - along(row.edge));
        const double outwards = along(row.limit) > along(row.edge) ? 1.0 : -1.0;
        tickToFirstStep();
        // This is step 1. The spring-back is counted from the step after it, which is why the
        // finish is expected on landingStep + 1.
        step();
        EXPECT_FLOAT_EQ(along(view->getContentOffset()), along(row.limit))
            << "held at the margin while it dies out";
        for (int k = 1; k < row.landingStep; ++k) {
            step();
            SCOPED_TRACE("spring-back step " + std::to_string(k));
            const double expected =
                along(row.edge) + outwards * referenceRemaining(overshoot, k * scroll_test::kFrameSeconds);
            ASSERT_NEAR(along(view->getContentOffset()), expected, 0.05);
        }
        // The last step jumps the rest of the way. From 100 points out, 3.97 are left after 21
        // spring-back steps, and the curve would still leave 2.98 after the 22nd, yet the content
        // is then on the edge. Hence the exact comparison here and the tolerance in the loop.
        step();
        EXPECT_EQ(view->getContentOffset(), row.edge) << "lands exactly on the edge";
        const std::vector<int>& finished = isX ? m_recorder->xFinished : m_recorder->yFinished;
        EXPECT_EQ(finished, std::vector<int>{row.landingStep + 1});
        step();
        EXPECT_EQ(view->getContentOffset(), row.edge);
    }
}

TEST_F(GavoScrollViewTest, AFlingPastAnEndSlowsDownQuicklyOutsideAndSpringsBackToTheEdge) {
    // 2000 points per second from 360 below the end would carry the content
    // about 300 past it; outside the range it keeps only 0.8 of its speed per
    // frame, so it turns about 79 points out (written out from the curve).
    GavoScrollView* view =
        makeView(Size(300.f, 300.f), Size(300.f, 1300.f), GavoScrollView::kDirectionVertical);
    // Wide enough that the margin does not stop the content: the turning point has to come from
    // the braking alone.
    view->setTailBounceHeight(300.f);
    view->setContentOffset(Vec2(0.f, -400.f), false);
    const Vec2 start(150.f, 20.f);
    began(start);
    wait(0.01);
    moved(start + Vec2(0.f, 8.f));
    wait(0.01);
    moved(start + Vec2(0.f, 28.f));
    wait(0.01);
    moved(start + Vec2(0.f, 48.f));
    ended(start + Vec2(0.f, 48.f));
    ASSERT_NEAR(view->getContentOffset().y, -360.f, 1e-3f);
    tickToFirstStep();
    float farthest = view->getContentOffset().y;
    // The limit of 200 steps ends the loop if the finish is never reported; the checks below then
    // fail instead of the test hanging.
    while (m_recorder->yFinished.empty() && m_stepFrame < 200) {
        step();
        farthest = std::max(farthest, view->getContentOffset().y);
    }
    // The content crosses the end on step 14, where the curve has travelled 366 of the 360 points
    // needed. Unbraked it would stop about 304 points out.
    EXPECT_NEAR(farthest, 79.42f, 0.5f);
    EXPECT_EQ(view->getContentOffset(), Vec2(0.f, 0.f));
    EXPECT_EQ(m_recorder->yFinished, std::vector<int>{45});
}

// Vertically the pinned offset is view height minus content height, 100 - 50 = 50, which puts the
// content's top at the view's top. Horizontally it is 0, the left edge.
TEST_F(GavoScrollViewTest, ContentShorterThanTheViewStaysPinnedToTheTopOrLeft) {
    struct Row {
        const char* name;
        int direction;
        Size contentSize;
        float headHeight;
        Vec2 by;
        Vec2 pinned;
        Vec2 duringDrag;
    };
    const std::vector<Row> rows = {
        {"vertical, dragged up", GavoScrollView::kDirectionVertical, Size(100.f, 50.f), 0.f, Vec2(0.f, 40.f),
         Vec2(0.f, 50.f), Vec2(0.f, 50.f)},
        {"vertical, dragged down", GavoScrollView::kDirectionVertical, Size(100.f, 50.f), 0.f,
         Vec2(0.f, -40.f), Vec2(0.f, 50.f), Vec2(0.f, 50.f)},
        {"horizontal, dragged right", GavoScrollView::kDirectionHorizontal, Size(50.f, 100.f), 0.f,
         Vec2(40.f, 0.f), Vec2(0.f, 0.f), Vec2(0.f, 0.f)},
        {"horizontal, dragged left", GavoScrollView::kDirectionHorizontal, Size(50.f, 100.f), 0.f,
         Vec2(-40.f, 0.f), Vec2(0.f, 0.f), Vec2(0.f, 0.f)},
        {"a head margin lets it overshoot, then it springs back", GavoScrollView::kDirectionVertical,
         Size(100.f, 50.f), 30.f, Vec2(0.f, -40.f), Vec2(0.f, 50.f), Vec2(0.f, 20.f)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        restart();
        GavoScrollView* view = makeView(Size(100.f, 100.f), row.contentSize, row.direction);
        // Asks for (0, 0), which a short vertical content does not accept: the offset comes out as
        // 50.
        view->setContentOffset(Vec2(0.f, 0.f), false);
        EXPECT_EQ(view->getContentOffset(), row.pinned);
        view->setHeadBounceHeight(row.headHeight);
        const Vec2 from(50.f, 50.f);
        // With the threshold move the finger ends at 98 or 2, just inside the 100-point view. In
        // the row with a margin the content stops 30 points below its place, at 50 - 30 = 20,
        // although the finger goes on to 40.
        drag(from, row.by, 4);
        EXPECT_NEAR(view->getContentOffset().x, row.duringDrag.x, 1e-3f);
        EXPECT_NEAR(view->getContentOffset().y, row.duringDrag.y, 1e-3f);
        ended(from + row.by);
        for (int i = 0; i < 60; ++i) {
            tick();
        }
        EXPECT_EQ(view->getContentOffset(), row.pinned);
        // One report per axis, also on the axis that cannot scroll and in rows where the content
        // did not move.
        EXPECT_EQ(m_recorder->xFinished.size(), 1u);
        EXPECT_EQ(m_recorder->yFinished.size(), 1u);
    }
}

// Five pixels stay below the threshold, so the release has no speed. Both axes still report that
// they are finished, once, so a listener gets an answer after a mere tap as well.
TEST_F(GavoScrollViewTest, AReleaseWithoutDragReportsBothAxesOnTheFirstStepOnly) {
    GavoScrollView* view =
        makeView(Size(100.f, 100.f), Size(100.f, 400.f), GavoScrollView::kDirectionVertical);
    view->setContentOffset(Vec2(0.f, -150.f), false);
    began(Vec2(50.f, 50.f));
    wait(0.05);
    moved(Vec2(50.f, 55.f));
    ended(Vec2(50.f, 55.f));
    tickToFirstStep();
    EXPECT_TRUE(m_recorder->xFinished.empty());
    step();
    step();
    step();
    EXPECT_EQ(m_recorder->xFinished, std::vector<int>{1});
    EXPECT_EQ(m_recorder->yFinished, std::vector<int>{1});
    EXPECT_EQ(view->getContentOffset(), Vec2(0.f, -150.f));
}

// The touch is dropped in the middle of a drag, after the content has moved from -150 to -120.
TEST_F(GavoScrollViewTest, TouchSwitchedOffMidDragDropsTheTouchAndLeavesTheContentWhereItIs) {
    GavoScrollView* view =
        makeView(Size(100.f, 100.f), Size(100.f, 400.f), GavoScrollView::kDirectionVertical);
    view->setContentOffset(Vec2(0.f, -150.f), false);
    drag(Vec2(50.f, 20.f), Vec2(0.f, 30.f), 3);
    ASSERT_TRUE(view->isDragging());
    ASSERT_NEAR(view->getContentOffset().y, -120.f, 1e-3f);

    view->setTouchEnabled(false);
    EXPECT_FALSE(view->isDragging());
    EXPECT_FALSE(view->isTouchMoved());
    // The finger goes on and lifts after the switch. Neither event may move the content or start a
    // deceleration with the speed gathered before.
    moved(Vec2(50.f, 90.f));
    ended(Vec2(50.f, 90.f));
    for (int i = 0; i < 30; ++i) {
        tick();
    }
    EXPECT_NEAR(view->getContentOffset().y, -120.f, 1e-3f);
    EXPECT_TRUE(m_recorder->yFinished.empty()) << "no deceleration starts";

    view->setTouchEnabled(true);
    drag(Vec2(50.f, 20.f), Vec2(0.f, 10.f), 1);
    EXPECT_NEAR(view->getContentOffset().y, -110.f, 1e-3f) << "a new touch is followed again";
}

// Catching moving content is an interruption and not an end, so neither axis may report it.
TEST_F(GavoScrollViewTest, ANewTouchWhileDeceleratingStopsBothStepsWithoutReporting) {
    GavoScrollView* view =
        makeView(Size(300.f, 300.f), Size(300.f, 6000.f), GavoScrollView::kDirectionVertical);
    view->setContentOffset(Vec2(0.f, -5000.f), false);
    drag(Vec2(150.f, 20.f), Vec2(0.f, 40.f), 2);
    // The place where the drag left the finger: 20 + 8 for the threshold + 40.
    ended(Vec2(150.f, 68.f));
    tickToFirstStep();
    for (int i = 0; i < 5; ++i) {
        step();
    }
    // The still x axis has already reported on step 1. Clearing that entry lets the check below
    // see reports made after the new touch; yFinished is left as it is, because y must not have
    // reported at all.
    m_recorder->xFinished.clear();
    began(Vec2(150.f, 150.f));
    const float caught = view->getContentOffset().y;
    for (int i = 0; i < 10; ++i) {
        step();
    }
    EXPECT_FLOAT_EQ(view->getContentOffset().y, caught);
    EXPECT_TRUE(m_recorder->xFinished.empty());
    EXPECT_TRUE(m_recorder->yFinished.empty());
}

// A claimed touch shows at once in isDragging, before it has moved past the threshold. The edge
// belongs to the view. Under the moved and scaled parent the view covers 200 to 400 by 100 to 300
// on the screen.
TEST_F(GavoScrollViewTest, TouchesOutsideTheViewOrOnAHiddenViewAreNotClaimed) {
    struct Row {
        const char* name;
        Vec2 parentPosition;
        float parentScale;
        bool isVisible;
        Vec2 touch;
        bool isClaimed;
    };
    const std::vector<Row> rows = {
        {"inside", Vec2(), 1.f, true, Vec2(50.f, 50.f), true},
        {"on the edge", Vec2(), 1.f, true, Vec2(100.f, 100.f), true},
        {"right of the view", Vec2(), 1.f, true, Vec2(101.f, 50.f), false},
        {"inside a moved and scaled parent", Vec2(200.f, 100.f), 2.f, true, Vec2(390.f, 290.f), true},
        {"outside a moved and scaled parent", Vec2(200.f, 100.f), 2.f, true, Vec2(150.f, 150.f), false},
        {"a hidden view", Vec2(), 1.f, false, Vec2(50.f, 50.f), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        restart();
        GavoScrollView* view =
            makeView(Size(100.f, 100.f), Size(100.f, 400.f), GavoScrollView::kDirectionVertical,
                     row.parentPosition, row.parentScale);
        view->setVisible(row.isVisible);
        began(row.touch);
        EXPECT_EQ(view->isDragging(), row.isClaimed);
    }
}

// A layer behind the view, as a scene's own hit test is, claiming every touch.
class ClaimingLayer : public engine::Layer {
public:
    static ClaimingLayer* create() {
        auto* layer = new ClaimingLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    // Returning true claims the touch, which is what brings the later moves to this layer.
    bool onTouchBegan(engine::Touch*) override {
        ++began;
        return true;
    }
    void onTouchMoved(engine::Touch*) override { ++movedCount; }
    int began = 0;
    int movedCount = 0;
};

// Both the view and the layer must get the same touch. The layer counts three moves, the threshold
// move and the two steps of the drag, so the view does not take the touch over once it starts
// scrolling.
TEST_F(GavoScrollViewTest, TheViewLetsTouchesThroughToTheSceneBehindIt) {
    ClaimingLayer* behind = ClaimingLayer::create();
    behind->setTouchMode(engine::Layer::TouchMode::OneByOne);
    behind->setTouchPriority(1);
    behind->setTouchEnabled(true);
    scene()->addChild(behind);
    GavoScrollView* view =
        makeView(Size(100.f, 100.f), Size(100.f, 400.f), GavoScrollView::kDirectionVertical);
    view->setContentOffset(Vec2(0.f, -150.f), false);
    drag(Vec2(50.f, 20.f), Vec2(0.f, 20.f), 2);
    EXPECT_TRUE(view->isDragging());
    EXPECT_NEAR(view->getContentOffset().y, -130.f, 1e-3f);
    EXPECT_EQ(behind->began, 1);
    EXPECT_EQ(behind->movedCount, 3);
}

// In the last row the content is 200 points tall at scale 0.5, so the range is [-100, 0]. The
// margin of 50 shrinks to 25, and -500 becomes -125.
TEST_F(GavoScrollViewTest, OffsetsSetByCodeAreClampedToTheRangeAndTheMargins) {
    struct Row {
        const char* name;
        float headHeight;
        float tailHeight;
        float containerScale;
        Vec2 requested;
        Vec2 applied;
    };
    // View 100 × 100, content 100 × 400: the range of y is [-300, 0], x is pinned at 0.
    const std::vector<Row> rows = {
        {"inside the range", 0.f, 0.f, 1.f, Vec2(0.f, -120.f), Vec2(0.f, -120.f)},
        {"past the top without margin", 0.f, 0.f, 1.f, Vec2(0.f, -500.f), Vec2(0.f, -300.f)},
        {"past the bottom without margin", 0.f, 0.f, 1.f, Vec2(0.f, 80.f), Vec2(0.f, 0.f)},
        {"sideways on a narrow content", 0.f, 0.f, 1.f, Vec2(-50.f, -10.f), Vec2(0.f, -10.f)},
        {"past the top within the head margin", 50.f, 0.f, 1.f, Vec2(0.f, -500.f), Vec2(0.f, -350.f)},
        {"past the bottom within the tail margin", 0.f, 20.f, 1.f, Vec2(0.f, 80.f), Vec2(0.f, 20.f)},
        {"margins scale with the container", 50.f, 0.f, 0.5f, Vec2(0.f, -500.f), Vec2(0.f, -125.f)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        restart();
        GavoScrollView* view =
            makeView(Size(100.f, 100.f), Size(100.f, 400.f), GavoScrollView::kDirectionVertical);
        view->getContainer()->setScale(row.containerScale);
        view->setHeadBounceHeight(row.headHeight);
        view->setTailBounceHeight(row.tailHeight);
        // A difference is taken because setting the scale and margins may already have been
        // reported. A clamped request counts as one scroll, just like one inside the range.
        const int scrollsBefore = m_recorder->scrolls;
        view->setContentOffset(row.requested, false);
        EXPECT_EQ(view->getContentOffset(), row.applied);
        EXPECT_EQ(m_recorder->scrolls, scrollsBefore + 1);
    }
}

// Twelve frames have to be enough for the whole move from -300 to -100. On the way the offset may
// stand still but not go back.
TEST_F(GavoScrollViewTest, AnAnimatedOffsetArrivesAfterAFractionOfASecondReportingEveryFrame) {
    GavoScrollView* view =
        makeView(Size(100.f, 100.f), Size(100.f, 400.f), GavoScrollView::kDirectionVertical);
    view->setContentOffset(Vec2(0.f, -300.f), false);
    m_recorder->scrolls = 0;
    view->setContentOffset(Vec2(0.f, -100.f), true);
    float previous = view->getContentOffset().y;
    for (int i = 0; i < 12; ++i) {
        tick();
        EXPECT_GE(view->getContentOffset().y, previous);
        previous = view->getContentOffset().y;
    }
    EXPECT_EQ(view->getContentOffset(), Vec2(0.f, -100.f));
    // A lower bound, so the test does not depend on the exact number of frames the move takes.
    EXPECT_GE(m_recorder->scrolls, 8) << "every frame of the move and once at its end";
    const int afterArrival = m_recorder->scrolls;
    tick();
    tick();
    EXPECT_EQ(m_recorder->scrolls, afterArrival) << "nothing is reported once the move is over";
}

TEST_F(GavoScrollViewTest, RelocatingAndUnOverScrollingBringOnlyTheAxesOutsideTheRangeBack) {
    GavoScrollView* view = makeView(Size(100.f, 100.f), Size(400.f, 400.f), GavoScrollView::kDirectionBoth);
    // The margins make the offsets below possible: without them y -350 and x -380 would be clamped
    // to -300 at once and there would be nothing to bring back.
    view->setHeadBounceHeight(100.f);
    view->setTailBounceWidth(100.f);
    view->setContentOffset(Vec2(-200.f, -350.f), false);
    ASSERT_EQ(view->getContentOffset(), Vec2(-200.f, -350.f));
    // Only y is outside [-300, 0]. It springs back over several frames and reports its end, while
    // x gets neither a movement nor a report.
    view->checkAndDoUnOverScroll();
    for (int i = 0; i < 40; ++i) {
        tick();
    }
    EXPECT_EQ(view->getContentOffset(), Vec2(-200.f, -300.f)) << "x was inside its range and stays";
    EXPECT_EQ(m_recorder->yFinished.size(), 1u);
    EXPECT_TRUE(m_recorder->xFinished.empty());

    view->setContentOffset(Vec2(-380.f, -320.f), false);
    // Without animation both axes are back in range when the call returns, so no frames are run
    // before the check.
    view->relocateContainer(false);
    EXPECT_EQ(view->getContentOffset(), Vec2(-300.f, -300.f));
}

// Points are given in the item's own coordinates; the view's position of a point is item y +
// offset + point y.
TEST_F(GavoScrollViewTest, PointsOutsideTheViewAreClippedForTheHitTest) {
    GavoScrollView* view =
        makeView(Size(100.f, 100.f), Size(100.f, 400.f), GavoScrollView::kDirectionVertical);
    engine::Node* item = engine::Node::create();
    item->setContentSize(Size(100.f, 40.f));
    item->setPosition(Vec2(0.f, 330.f));
    view->addChild(item);
    // A child added to the view goes into its container, which is why it scrolls along.
    ASSERT_EQ(item->getParent(), view->getContainer());
    view->setContentOffset(Vec2(0.f, -300.f), false);
    EXPECT_FALSE(item->checkClipped(Vec2(50.f, 20.f))) << "shown at y 30 to 70 of the view";
    // The item now lies at y 80 to 120 of the view, half in and half out. Its point at 30 is at
    // 110 and clipped, the one at 10 is at 90 and visible.
    view->setContentOffset(Vec2(0.f, -250.f), false);
    EXPECT_TRUE(item->checkClipped(Vec2(50.f, 30.f))) << "scrolled up to y 110 of the view";
    EXPECT_FALSE(item->checkClipped(Vec2(50.f, 10.f)));
    view->setClippingToBounds(false);
    EXPECT_TRUE(!view->hasClippingArea() && !item->checkClipped(Vec2(50.f, 30.f)));
}

// The offset follows from centre - content point × scale. At scale 2 that is 50 - 50 × 2 = -50 and
// 50 - 150 × 2 = -250.
TEST_F(GavoScrollViewTest, ZoomKeepsTheCentreOnTheSameContentPointWithinTheLimits) {
    struct Row {
        const char* name;
        bool isZoomEnabled;
        float requested;
        float applied;
        Vec2 offset;
    };
    // View 100 × 100 showing content point (50, 150) in its centre at offset (0, -100).
    const std::vector<Row> rows = {
        {"zoom in by 2", true, 2.f, 2.f, Vec2(-50.f, -250.f)},
        {"clamped to the maximum", true, 5.f, 3.f, Vec2(-100.f, -400.f)},
        {"clamped to the minimum", true, 0.1f, 0.5f, Vec2(0.f, -25.f)},
        {"nothing without zoom", false, 2.f, 1.f, Vec2(0.f, -100.f)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        restart();
        engine::Node* parent = engine::Node::create();
        // Created directly, since makeView does not pass zoom limits. These are 0.5 and 3.
        GavoScrollView* view = GavoScrollView::create(Size(100.f, 100.f), 0.5f, 3.f, nullptr);
        view->setDirection(GavoScrollView::kDirectionBoth);
        view->setContentSize(Size(400.f, 400.f));
        view->setDelegate(m_recorder.get());
        view->setZoomEnabled(row.isZoomEnabled);
        parent->addChild(view);
        scene()->addChild(parent);
        view->setContentOffset(Vec2(0.f, -100.f), false);
        view->setZoomScale(row.requested);
        EXPECT_FLOAT_EQ(view->getZoomScale(), row.applied);
        EXPECT_NEAR(view->getContentOffset().x, row.offset.x, 1e-3f);
        EXPECT_NEAR(view->getContentOffset().y, row.offset.y, 1e-3f);
        // With zoom switched off the request changes nothing and is not reported either.
        EXPECT_EQ(m_recorder->zooms, row.isZoomEnabled ? 1 : 0);
    }
}

// Uses the start and target of the first row above, so the animated zoom must end at the same
// offset as the immediate one.
TEST_F(GavoScrollViewTest, AnAnimatedZoomReachesItsScaleAfterAFractionOfASecond) {
    GavoScrollView* view = GavoScrollView::create(Size(100.f, 100.f), 0.5f, 3.f, nullptr);
    view->setDirection(GavoScrollView::kDirectionBoth);
    view->setContentSize(Size(400.f, 400.f));
    view->setDelegate(m_recorder.get());
    scene()->addChild(view);
    view->setContentOffset(Vec2(0.f, -100.f), false);
    view->setZoomScale(2.f, true);
    // The call only starts the animation; the scale is unchanged until a frame runs.
    EXPECT_FLOAT_EQ(view->getZoomScale(), 1.f);
    float previous = 1.f;
    for (int i = 0; i < 12; ++i) {
        tick();
        EXPECT_GE(view->getZoomScale(), previous);
        previous = view->getZoomScale();
    }
    EXPECT_FLOAT_EQ(view->getZoomScale(), 2.f);
    EXPECT_NEAR(view->getContentOffset().x, -50.f, 1e-3f) << "the centre stayed on content point (50, 150)";
    EXPECT_NEAR(view->getContentOffset().y, -250.f, 1e-3f);
    EXPECT_GE(m_recorder->zooms, 2);
}

// The fingers start 40 points apart. At 80 the scale is 80 / 40 = 2, at 160 it is 4, which is also
// the upper limit of this view.
TEST_F(GavoScrollViewTest, TwoFingersMovingApartZoomByTheRatioOfTheirDistances) {
    GavoScrollView* view = GavoScrollView::create(Size(200.f, 200.f), 0.5f, 4.f, nullptr);
    view->setContentSize(Size(400.f, 400.f));
    scene()->addChild(view);
    began(Vec2(80.f, 100.f), 1);
    began(Vec2(120.f, 100.f), 2);
    // A second finger turns the drag into a zoom, so the view no longer counts as dragged although
    // both fingers are down.
    EXPECT_FALSE(view->isDragging());
    moved(Vec2(60.f, 100.f), 1);
    moved(Vec2(140.f, 100.f), 2);
    EXPECT_NEAR(view->getZoomScale(), 2.f, 1e-4f);
    moved(Vec2(20.f, 100.f), 1);
    // The fingers move one after the other, so the distance passes through an in-between value.
    // The scale is checked when both have arrived.
    moved(Vec2(180.f, 100.f), 2);
    EXPECT_NEAR(view->getZoomScale(), 4.f, 1e-4f);
    ended(Vec2(20.f, 100.f), 1);
    ended(Vec2(180.f, 100.f), 2);
    EXPECT_FALSE(view->isDragging());
}

TEST_F(GavoScrollViewTest, AContainerGivenLaterReplacesTheChildrenAndTakesAnchorZero) {
    GavoScrollView* view = GavoScrollView::create();
    EXPECT_EQ(view->getViewSize(), Size(200.f, 200.f));
    view->addChild(engine::Node::create());
    // The child is in the container made by the view itself, which setContainer then replaces
    // along with what it holds.
    ASSERT_EQ(view->getContainer()->getChildrenCount(), 1u);
    engine::Layer* content = engine::Layer::create();
    content->setContentSize(Size(300.f, 900.f));
    view->setContainer(content);
    EXPECT_EQ(view->getContainer(), content);
    // The new container is the view's one child, so the former one is gone and not merely covered.
    EXPECT_EQ(view->getChildrenCount(), 1u);
    EXPECT_EQ(content->getAnchorPoint(), Vec2(0.f, 0.f));
    // The offset is the container's position. It stands for the bottom left corner only if the
    // anchor is zero and is not ignored.
    EXPECT_FALSE(content->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(view->getContentSize(), Size(300.f, 900.f));
    // Null is ignored: the view keeps its container, so getContainer stays usable.
    view->setContainer(nullptr);
    EXPECT_EQ(view->getContainer(), content);
    // Removing the old container before adding the new one could release the very node being set,
    // so the parent is checked as well.
    view->setContainer(content);
    EXPECT_EQ(view->getContainer(), content) << "giving the same container again keeps it";
    EXPECT_EQ(content->getParent(), view);
}

} // namespace

/*
 * Runs interval actions on real nodes and compares the node's properties with values worked out by
 * hand. A table describes each case as a starting state, a factory, a probe that reads one
 * property as floats, and checkpoints counted in updates; a single test walks all of it. The
 * remaining tests fix the timing rules the table relies on: the first update applies progress 0
 * whatever its delta, the last one lands on the end, and an action without duration is over after
 * one update. A final test runs colour actions on a node that has no colour.
 */
#include "engine/actions/ActionInterval.h"

#include "ActionTestSupport.h"
#include "engine/actions/BezierBy.h"
#include "engine/actions/BezierTo.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/SkewBy.h"
#include "engine/actions/SkewTo.h"
#include "engine/actions/TintBy.h"
#include "engine/actions/TintTo.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace engine;
using actions_test::ActionFixture;

using Probe = std::function<std::vector<float>(const NodeRGBA&)>;

// The probes all return a list of floats, so one comparison loop serves properties with one, two
// or three components.
std::vector<float> position(const NodeRGBA& node) {
    return {node.getPosition().x, node.getPosition().y};
}
// Both axes are read separately, so an action that changes only one of them, or swaps them, is
// noticed.
std::vector<float> scale(const NodeRGBA& node) {
    return {node.getScaleX(), node.getScaleY()};
}
std::vector<float> rotation(const NodeRGBA& node) {
    return {node.getRotationX(), node.getRotationY()};
}
std::vector<float> skew(const NodeRGBA& node) {
    return {node.getSkewX(), node.getSkewY()};
}
std::vector<float> opacity(const NodeRGBA& node) {
    // Opacity is a whole number on the node, so half of 255 reads 127 and not 127.5.
    return {static_cast<float>(node.getOpacity())};
}
std::vector<float> color(const NodeRGBA& node) {
    // The reference is good whether getColor() returns a reference or a value, since binding a
    // temporary to it extends the temporary's life.
    const Color3B& c = node.getColor();
    return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)};
}

// Within a row, checkpoints must be in rising order because the test advances by the difference
// between them. The last must be update 5, since the action is expected to be gone after it.
struct Checkpoint {
    int updates; // manager updates since the action was run, the first one included
    std::vector<float> expected;
};

// prepare runs before the action does, so relative actions start from the state it sets. make is a
// factory, so an action is created only when its row is tested.
struct IntervalRow {
    std::string name;
    std::function<void(NodeRGBA&)> prepare;
    std::function<FiniteTimeAction*()> make;
    Probe probe;
    std::vector<Checkpoint> checkpoints;
};

// Every row lasts 1 s and is advanced in quarter-second frames: the first
// update applies progress 0, update 3 is half-way and update 5 is the end.
std::vector<IntervalRow> intervalRows() {
    // Two hops of height 50 peak at 0.25 and 0.75 and touch down at 0.5; one hop rising by 40 is
    // at 50 + 20 = 70 half-way. A turn from 350 to 10 goes 20 forward and ends at 370, and one
    // from 10 to 300 goes 70 back and ends at -60: angles are not wrapped. Tinting 255 to 128
    // gives 191.5 half-way, stored as 191. Tint by clamps 220 + 50 to 255 and 100 - 255 to 0.
    return {
        {"move to",
         [](NodeRGBA& n) { n.setPosition(10.f, 20.f); },
         [] { return MoveTo::create(1.f, Vec2(110.f, 60.f)); },
         position,
         {{1, {10.f, 20.f}}, {3, {60.f, 40.f}}, {5, {110.f, 60.f}}}},
        {"move by",
         [](NodeRGBA& n) { n.setPosition(10.f, 20.f); },
         [] { return MoveBy::create(1.f, Vec2(100.f, -20.f)); },
         position,
         {{1, {10.f, 20.f}}, {2, {35.f, 15.f}}, {3, {60.f, 10.f}}, {5, {110.f, 0.f}}}},
        {"jump by two hops",
         [](NodeRGBA& n) { n.setPosition(0.f, 0.f); },
         [] { return JumpBy::create(1.f, Vec2(100.f, 0.f), 50.f, 2); },
         position,
         {{2, {25.f, 50.f}}, {3, {50.f, 0.f}}, {4, {75.f, 50.f}}, {5, {100.f, 0.f}}}},
        {"jump to one hop",
         [](NodeRGBA& n) { n.setPosition(0.f, 0.f); },
         [] { return JumpTo::create(1.f, Vec2(100.f, 40.f), 50.f, 1); },
         position,
         {{3, {50.f, 70.f}}, {5, {100.f, 40.f}}}},
        {"bezier by",
         [](NodeRGBA& n) { n.setPosition(10.f, 10.f); },
         [] {
             // Points are relative to the start. Half-way the weights are 1/8, 3/8, 3/8 and 1/8,
             // so x is 37.5 + 12.5 = 50 and y is 37.5 + 37.5 = 75; adding the start (10, 10) gives
             // (60, 85).
             return BezierBy::create(1.f, {Vec2(0.f, 100.f), Vec2(100.f, 100.f), Vec2(100.f, 0.f)});
         },
         position,
         {{1, {10.f, 10.f}}, {3, {60.f, 85.f}}, {5, {110.f, 10.f}}}},
        {"bezier to",
         [](NodeRGBA& n) { n.setPosition(10.f, 10.f); },
         [] {
             // Here the points are absolute. Each is the relative one of the "bezier by" row plus
             // the start (10, 10), so both rows trace the same curve.
             return BezierTo::create(1.f, {Vec2(10.f, 110.f), Vec2(110.f, 110.f), Vec2(110.f, 10.f)});
         },
         position,
         {{3, {60.f, 85.f}}, {5, {110.f, 10.f}}}},
        // Control points that differ in both axes, checked at t = 0.25, 0.5 and
        // 0.75 against the cubic written out by hand: the weights of the start,
        // the two control points and the end are 27, 27, 9, 1 / 64 at 0.25
        // (control points 27/64 and 9/64), 3/8 each at 0.5 and mirrored at 0.75.
        {"bezier by with uneven control points",
         [](NodeRGBA& n) { n.setPosition(10.f, 10.f); },
         [] {
             // At 0.25, x is 9/64 of 120 plus 1/64 of 60, which is 17.8125, and the start adds 10.
             // At 0.5 both control points weigh the same, so swapping them would go unnoticed
             // there; the checks at 0.25 and 0.75 catch it.
             return BezierBy::create(1.f, {Vec2(0.f, 80.f), Vec2(120.f, 40.f), Vec2(60.f, -20.f)});
         },
         position,
         {{1, {10.f, 10.f}},
          {2, {27.8125f, 49.0625f}},
          {3, {62.5f, 52.5f}},
          {4, {85.9375f, 29.6875f}},
          {5, {70.f, -10.f}}}},
        {"bezier to with uneven control points",
         [](NodeRGBA& n) { n.setPosition(10.f, 10.f); },
         [] {
             // The same curve in absolute points, again shifted by the start (10, 10), so it must
             // meet the same positions.
             return BezierTo::create(1.f, {Vec2(10.f, 90.f), Vec2(130.f, 50.f), Vec2(70.f, -10.f)});
         },
         position,
         {{2, {27.8125f, 49.0625f}}, {3, {62.5f, 52.5f}}, {4, {85.9375f, 29.6875f}}, {5, {70.f, -10.f}}}},
        {"scale to per axis",
         [](NodeRGBA&) {},
         [] { return ScaleTo::create(1.f, 3.f, 0.5f); },
         scale,
         {{1, {1.f, 1.f}}, {3, {2.f, 0.75f}}, {5, {3.f, 0.5f}}}},
        {"scale by",
         [](NodeRGBA& n) { n.setScale(1.5f); },
         [] { return ScaleBy::create(1.f, 2.f); },
         scale,
         {{3, {2.25f, 2.25f}}, {5, {3.f, 3.f}}}},
        {"rotate to",
         [](NodeRGBA&) {},
         [] { return RotateTo::create(1.f, 90.f); },
         rotation,
         {{3, {45.f, 45.f}}, {5, {90.f, 90.f}}}},
        {"rotate to takes the shorter way",
         [](NodeRGBA& n) { n.setRotation(350.f); },
         [] { return RotateTo::create(1.f, 10.f); },
         rotation,
         {{3, {360.f, 360.f}}, {5, {370.f, 370.f}}}},
        {"rotate to the other way round",
         [](NodeRGBA& n) { n.setRotation(10.f); },
         [] { return RotateTo::create(1.f, 300.f); },
         rotation,
         {{3, {-25.f, -25.f}}, {5, {-60.f, -60.f}}}},
        {"rotate to per axis, half a turn goes forward",
         [](NodeRGBA&) {},
         [] { return RotateTo::create(1.f, -90.f, 180.f); },
         rotation,
         {{3, {-45.f, 90.f}}, {5, {-90.f, 180.f}}}},
        {"rotate by a whole turn",
         [](NodeRGBA& n) { n.setRotation(30.f); },
         [] { return RotateBy::create(1.f, 360.f); },
         rotation,
         {{3, {210.f, 210.f}}, {5, {390.f, 390.f}}}},
        {"rotate by per axis",
         [](NodeRGBA&) {},
         [] { return RotateBy::create(1.f, 40.f, -80.f); },
         rotation,
         {{3, {20.f, -40.f}}, {5, {40.f, -80.f}}}},
        {"skew to",
         [](NodeRGBA&) {},
         [] { return SkewTo::create(1.f, 20.f, -10.f); },
         skew,
         {{3, {10.f, -5.f}}, {5, {20.f, -10.f}}}},
        {"skew by",
         [](NodeRGBA& n) {
             // Starting at 5 tells "by" from "to": the end is 5 + 10 = 15, where an absolute skew
             // would stop at 10.
             n.setSkewX(5.f);
             n.setSkewY(5.f);
         },
         [] { return SkewBy::create(1.f, 10.f, 10.f); },
         skew,
         {{3, {10.f, 10.f}}, {5, {15.f, 15.f}}}},
        {"fade to",
         [](NodeRGBA&) {},
         [] { return FadeTo::create(1.f, 55); },
         opacity,
         {{1, {255.f}}, {2, {205.f}}, {3, {155.f}}, {5, {55.f}}}},
        {"fade in truncates",
         [](NodeRGBA& n) { n.setOpacity(0); },
         [] { return FadeIn::create(1.f); },
         opacity,
         {{3, {127.f}}, {5, {255.f}}}},
        {"fade out truncates",
         [](NodeRGBA&) {},
         [] { return FadeOut::create(1.f); },
         opacity,
         {{3, {127.f}}, {5, {0.f}}}},
        {"fade in starts from the current opacity",
         [](NodeRGBA& n) { n.setOpacity(155); },
         [] { return FadeIn::create(1.f); },
         opacity,
         {{3, {205.f}}, {5, {255.f}}}},
        {"tint to",
         [](NodeRGBA&) {},
         [] { return TintTo::create(1.f, 0, 128, 255); },
         color,
         {{3, {127.f, 191.f, 255.f}}, {5, {0.f, 128.f, 255.f}}}},
        {"tint by stays within a byte",
         [](NodeRGBA& n) { n.setColor(Color3B(200, 220, 100)); },
         [] { return TintBy::create(1.f, -100, 50, -255); },
         color,
         {{3, {150.f, 245.f, 0.f}}, {5, {100.f, 255.f, 0.f}}}},
        {"delay leaves the node alone",
         [](NodeRGBA& n) { n.setPosition(3.f, 4.f); },
         [] { return DelayTime::create(1.f); },
         position,
         {{3, {3.f, 4.f}}, {5, {3.f, 4.f}}}},
    };
}

class ActionIntervalTest : public ActionFixture {};

TEST_F(ActionIntervalTest, EveryIntervalKindIsWhereItShouldBeAfterEachStep) {
    for (const IntervalRow& row : intervalRows()) {
        SCOPED_TRACE(row.name);
        // NodeRGBA, because the fade and tint rows need a node with opacity and colour. It is new
        // for each row, so rows without preparation can count on the defaults.
        auto* node = makeRunningNode<NodeRGBA>();
        row.prepare(*node);
        node->runAction(row.make());
        int updates = 0;
        for (const Checkpoint& checkpoint : row.checkpoints) {
            // Checkpoints hold totals, so only the difference is still to run: 1, 3 and 5 become
            // 1, 2 and 2 updates.
            advance(checkpoint.updates - updates, 0.25f);
            updates = checkpoint.updates;
            SCOPED_TRACE("after update " + std::to_string(updates));
            const std::vector<float> actual = row.probe(*node);
            // Fatal, since the loop below indexes both lists by the length of the first.
            ASSERT_EQ(actual.size(), checkpoint.expected.size());
            for (std::size_t i = 0; i < actual.size(); ++i) {
                EXPECT_NEAR(actual[i], checkpoint.expected[i], 1e-3f) << "value " << i;
            }
        }
        // Five updates are one start plus four quarters, exactly the 1 s duration. An action still
        // listed here would have needed an extra frame to notice its end.
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "done after its last step";
    }
}

TEST_F(ActionIntervalTest, FirstStepAppliesProgressZeroAndIgnoresItsDelta) {
    auto* node = makeRunningNode();
    node->runAction(MoveBy::create(1.f, Vec2(100.f, 0.f)));
    // Half a second is passed in on purpose. If the first update counted it, x would be 50 here
    // and 75 after the next one.
    advance(1, 0.5f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 0.f);
    advance(1, 0.25f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 25.f);
}

TEST_F(ActionIntervalTest, OneSecondAtSixtyFramesEndsAfterSixtyDeltas) {
    auto* node = makeRunningNode();
    node->runAction(MoveTo::create(1.f, Vec2(60.f, 0.f)));
    // The first of the sixty updates only starts the action, so 59 deltas have counted and x is
    // 59.
    advance(60, actions_test::kFrame);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_NEAR(node->getPosition().x, 59.f, 1e-3f);
    // The sixtieth delta that counts. Sixty rounded frames need not add up to exactly 1, yet the
    // action must finish now and not one frame later.
    advance(1, actions_test::kFrame);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPosition().x, 60.f) << "the last step lands exactly on the end";
}

TEST_F(ActionIntervalTest, ZeroDurationActionsApplyTheirEndStateAtTheirFirstStep) {
    struct Row {
        // Rows are compared for exact equality, as no interpolation is involved. A duration of -1
        // has to behave like 0 and turn the node by the full 30 at once.
        std::string name;
        std::function<FiniteTimeAction*()> make;
        Probe probe;
        std::vector<float> expected;
    };
    const std::vector<Row> rows = {
        {"scale to at once", [] { return ScaleTo::create(0.f, 1.f, 1.f); }, scale, {1.f, 1.f}},
        {"move to at once", [] { return MoveTo::create(0.f, Vec2(7.f, 8.f)); }, position, {7.f, 8.f}},
        {"move by at once", [] { return MoveBy::create(0.f, Vec2(7.f, 8.f)); }, position, {7.f, 8.f}},
        {"fade to at once", [] { return FadeTo::create(0.f, 128); }, opacity, {128.f}},
        {"negative duration counts as none",
         [] { return RotateBy::create(-1.f, 30.f); },
         rotation,
         {30.f, 30.f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* node = makeRunningNode<NodeRGBA>();
        // A new node has scale 1, which is already the target of the "scale to" row. Starting from
        // 0 gives that row something to change, without which the check before the first step
        // would fail.
        node->setScale(0.f);
        node->runAction(row.make());
        EXPECT_NE(row.probe(*node), row.expected) << "nothing happens before the first step";
        // Even a delta of zero is enough, because an action without duration has its end state
        // applied by its first update.
        advance(1, 0.f);
        EXPECT_EQ(row.probe(*node), row.expected);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionIntervalTest, FadesAndTintsDoNothingOnANodeWithoutColour) {
    // A node made without NodeRGBA, so the fade and the tint find no opacity or colour to change.
    auto* node = makeRunningNode();
    node->runAction(FadeOut::create(0.5f));
    node->runAction(TintTo::create(0.5f, 1, 2, 3));
    // One update to start and two quarters make up the 0.5 s of both actions. They must run out
    // normally, neither crashing nor staying on the node because there was nothing to change.
    advance(3, 0.25f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

} // namespace

/*
 * Checks the rules that hold for many kinds of action at once: copying, reversing and refusing to
 * reverse. Each test walks a table of named factories, runs the actions on nodes that are on stage
 * and compares snapshots of the node's values. A new kind of action is covered by adding a row to
 * the table that fits it.
 */
#include "engine/actions/Action.h"

#include "ActionTestSupport.h"
#include "engine/actions/ActionTween.h"
#include "engine/actions/BezierBy.h"
#include "engine/actions/BezierTo.h"
#include "engine/actions/Blink.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/SkewBy.h"
#include "engine/actions/SkewTo.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/Speed.h"
#include "engine/actions/TintBy.h"
#include "engine/actions/TintTo.h"
#include "engine/actions/ToggleVisibility.h"
#include "support/LogCapture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace engine;
using actions_test::ActionFixture;

// Everything an action can change on a node.
std::vector<float> snapshot(const NodeRGBA& node) {
    // Everything becomes a float so that two states compare as plain vectors. The order gives
    // meaning to the "value N" in a failure message: 0 to 7 are position, scale, rotation and skew
    // in x, y pairs, 8 is visibility, 9 opacity and 10 to 12 the colour.
    const Color3B& c = node.getColor();
    return {node.getPosition().x, node.getPosition().y, node.getScaleX(), node.getScaleY(),
            node.getRotationX(), node.getRotationY(), node.getSkewX(), node.getSkewY(),
            node.isVisible() ? 1.f : 0.f, static_cast<float>(node.getOpacity()),
            static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)};
}

// Holds a factory and not an action, so each use makes a fresh one and no progress carries over
// between tests. The lambdas may return different action classes, since each pointer converts to
// Action*.
struct KindRow {
    std::string name;
    std::function<Action*()> make;
};

// The copy test plays 0.6 s of each row. The rows that last 1 s are then still under way, while
// the sequence and the toggle row have reached their end, so both running and finished originals
// get copied.
std::vector<KindRow> kindRows() {
    return {
        {"move to", [] { return MoveTo::create(1.f, Vec2(50.f, 20.f)); }},
        {"move by", [] { return MoveBy::create(1.f, Vec2(50.f, 20.f)); }},
        {"jump by", [] { return JumpBy::create(1.f, Vec2(50.f, 0.f), 30.f, 3); }},
        {"jump to", [] { return JumpTo::create(1.f, Vec2(50.f, 10.f), 30.f, 2); }},
        {"bezier by", [] { return BezierBy::create(1.f, {Vec2(0.f, 40.f), Vec2(40.f, 40.f), Vec2(40.f, 0.f)}); }},
        {"bezier to", [] { return BezierTo::create(1.f, {Vec2(0.f, 40.f), Vec2(40.f, 40.f), Vec2(40.f, 0.f)}); }},
        {"scale to", [] { return ScaleTo::create(1.f, 2.f, 3.f); }},
        {"scale by", [] { return ScaleBy::create(1.f, 0.5f); }},
        {"rotate to", [] { return RotateTo::create(1.f, 120.f); }},
        {"rotate by per axis", [] { return RotateBy::create(1.f, 30.f, 60.f); }},
        {"skew to", [] { return SkewTo::create(1.f, 10.f, 20.f); }},
        {"skew by", [] { return SkewBy::create(1.f, -10.f, 5.f); }},
        {"fade to", [] { return FadeTo::create(1.f, 10); }},
        {"fade out", [] { return FadeOut::create(1.f); }},
        {"tint to", [] { return TintTo::create(1.f, 10, 20, 30); }},
        {"tint by", [] { return TintBy::create(1.f, -10, -20, -30); }},
        {"blink", [] { return Blink::create(1.f, 3); }},
        {"sequence", [] { return Sequence::create({MoveBy::create(0.3f, Vec2(10.f, 0.f)), Hide::create(), RotateBy::create(0.3f, 90.f)}); }},
        {"spawn", [] { return Spawn::create({ScaleTo::create(0.5f, 2.f), MoveBy::create(1.f, Vec2(0.f, 9.f))}); }},
        {"repeat", [] { return Repeat::create(MoveBy::create(0.25f, Vec2(4.f, 0.f)), 3); }},
        {"repeat for ever", [] { return RepeatForever::create(RotateBy::create(0.3f, 45.f)); }},
        {"speed", [] { return Speed::create(MoveBy::create(2.f, Vec2(30.f, 0.f)), 1.5f); }},
        {"ease", [] { return EaseElasticOut::create(MoveBy::create(1.f, Vec2(30.f, 0.f)), 0.4f); }},
        {"toggle inside a sequence", [] { return Sequence::create({DelayTime::create(0.3f), ToggleVisibility::create(), Place::create(Vec2(3.f, 3.f))}); }},
    };
}

class ActionTest : public ActionFixture {};

TEST_F(ActionTest, ACopyTakesTheConfigurationButNotTheProgress) {
    for (const KindRow& row : kindRows()) {
        SCOPED_TRACE(row.name);
        // The RefPtr keeps the original alive even if it finishes, and is let go by the manager,
        // before it is copied.
        RefPtr<Action> original(row.make());
        original->setTag(42);
        auto* first = makeRunningNode<NodeRGBA>();
        first->runAction(original.get());
        std::vector<std::vector<float>> path;
        // Records four states, at 0, 0.2, 0.4 and 0.6 s of the action's time.
        advance(1, 0.f);
        path.push_back(snapshot(*first));
        for (int i = 0; i < 3; ++i) {
            advance(1, 0.2f);
            path.push_back(snapshot(*first));
        }
        // Copying only now, after the original has moved on, is the point: progress carried over
        // would show in the copy's very first snapshot.
        RefPtr<Action> copy(original->clone());
        EXPECT_NE(copy.get(), original.get());
        EXPECT_EQ(copy->getTag(), 42);
        EXPECT_FALSE(copy->isRunning());
        // A fresh node starts in the same state as the first one did and gets the same steps, so
        // the values must match exactly and no tolerance is needed.
        auto* second = makeRunningNode<NodeRGBA>();
        second->runAction(copy.get());
        advance(1, 0.f);
        EXPECT_EQ(snapshot(*second), path[0]) << "the copy starts from the beginning";
        for (std::size_t i = 1; i < path.size(); ++i) {
            advance(1, 0.2f);
            EXPECT_EQ(snapshot(*second), path[i]) << "step " << i;
        }
    }
}

// An action with an absolute goal does not know where it will start, so it has nothing to go back
// to. Scaling by zero is relative but belongs here too, since undoing it would mean dividing by 0.
TEST_F(ActionTest, AbsoluteActionsHaveNoReverse) {
    testing_support::LogCapture logs;
    const std::vector<KindRow> rows = {
        {"move to", [] { return MoveTo::create(1.f, Vec2()); }},
        {"jump to", [] { return JumpTo::create(1.f, Vec2(), 1.f, 1); }},
        {"bezier to", [] { return BezierTo::create(1.f, {}); }},
        {"scale to", [] { return ScaleTo::create(1.f, 2.f); }},
        {"rotate to", [] { return RotateTo::create(1.f, 2.f); }},
        {"skew to", [] { return SkewTo::create(1.f, 2.f, 2.f); }},
        {"fade to", [] { return FadeTo::create(1.f, 2); }},
        {"tint to", [] { return TintTo::create(1.f, 2, 2, 2); }},
        {"place", [] { return Place::create(Vec2()); }},
        {"scale by zero", [] { return ScaleBy::create(1.f, 0.f); }},
    };
    for (const KindRow& row : rows) {
        SCOPED_TRACE(row.name);
        RefPtr<Action> action(row.make());
        EXPECT_EQ(action->reverse(), nullptr);
    }
    // At least one log line per row is expected; more are allowed.
    EXPECT_GE(logs.lines().size(), rows.size());
}

// Every row lasts 0.5 s at most, so the single 1 s step after the opening one finishes it. The
// reversed action then starts from wherever the first left the node; scaling by 4 and 0.5, for
// example, has to come back by 0.25 and 2.
TEST_F(ActionTest, RelativeActionsRunThenReversedEndWhereTheyStarted) {
    const std::vector<KindRow> rows = {
        {"move by", [] { return MoveBy::create(0.5f, Vec2(50.f, 20.f)); }},
        {"jump by", [] { return JumpBy::create(0.5f, Vec2(50.f, 0.f), 30.f, 3); }},
        {"bezier by", [] { return BezierBy::create(0.5f, {Vec2(0.f, 40.f), Vec2(40.f, 40.f), Vec2(40.f, 0.f)}); }},
        {"scale by", [] { return ScaleBy::create(0.5f, 4.f, 0.5f); }},
        {"rotate by", [] { return RotateBy::create(0.5f, 75.f); }},
        {"skew by", [] { return SkewBy::create(0.5f, 10.f, -5.f); }},
        {"tint by", [] { return TintBy::create(0.5f, -40, -80, -120); }},
        {"fade out", [] { return FadeOut::create(0.5f); }},
        {"show then hide", [] { return Sequence::create({Hide::create(), DelayTime::create(0.1f)}); }},
        {"sequence", [] { return Sequence::create({MoveBy::create(0.2f, Vec2(10.f, 0.f)), RotateBy::create(0.3f, 90.f)}); }},
        {"repeat", [] { return Repeat::create(MoveBy::create(0.1f, Vec2(4.f, 1.f)), 3); }},
    };
    for (const KindRow& row : rows) {
        SCOPED_TRACE(row.name);
        auto* node = makeRunningNode<NodeRGBA>();
        // Starting away from the origin tells a return to the start apart from a reset to zero.
        node->setPosition(5.f, 5.f);
        const std::vector<float> start = snapshot(*node);
        RefPtr<Action> forward(row.make());
        RefPtr<Action> backward(forward->reverse());
        // A failure here leaves the whole test, so the rows after it are not checked.
        ASSERT_NE(backward, nullptr);
        node->runAction(forward.get());
        advance(1, 0.f);
        advance(1, 1.f);
        // Without this, an action that does nothing in either direction would pass.
        EXPECT_NE(snapshot(*node), start);
        node->runAction(backward.get());
        advance(1, 0.f);
        advance(1, 1.f);
        const std::vector<float> end = snapshot(*node);
        for (std::size_t i = 0; i < end.size(); ++i) {
            // Going forth and back rounds twice, so the values are compared with a small
            // tolerance.
            EXPECT_NEAR(end[i], start[i], 1e-3f) << "value " << i;
        }
    }
}

} // namespace

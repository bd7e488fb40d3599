/*
 * Checks how relative movements share a node with each other, with an absolute move and with
 * positions set from outside. The tests start the actions, make one step of zero length so that
 * they begin at time 0, and then step to times whose positions can be worked out by hand. Two
 * tests cover reversal, of a straight move and of a curve.
 */
#include "engine/actions/MoveBy.h"

#include "ActionTestSupport.h"
#include "engine/actions/BezierBy.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveTo.h"

namespace {

using namespace engine;
using actions_test::ActionFixture;

class MoveByTest : public ActionFixture {};

TEST_F(MoveByTest, RelativeMovementsRunningTogetherAddUp) {
    auto* node = makeRunningNode();
    node->setPosition(100.f, 100.f);
    // A run to the side while a jump and a swoop happen on the same node.
    node->runAction(MoveBy::create(1.f, Vec2(100.f, 0.f)));
    node->runAction(JumpBy::create(0.5f, Vec2(0.f, 0.f), 40.f, 1));
    node->runAction(BezierBy::create(1.f, {Vec2(0.f, 30.f), Vec2(0.f, 30.f), Vec2(0.f, -20.f)}));
    advance(1, 0.f);
    advance(1, 0.25f);
    // Move: +25; jump at its peak: +40; swoop at t = 0.25.
    const float swoopY = BezierBy::pointAt({Vec2(0.f, 30.f), Vec2(0.f, 30.f), Vec2(0.f, -20.f)}, 0.25f).y;
    EXPECT_NEAR(node->getPosition().x, 125.f, 1e-3f);
    EXPECT_NEAR(node->getPosition().y, 100.f + 40.f + swoopY, 1e-3f);
    // Three more quarters complete the second: x gains the full 100, and y keeps only the swoop's
    // end offset of -20.
    advance(3, 0.25f);
    EXPECT_NEAR(node->getPosition().x, 200.f, 1e-3f);
    EXPECT_NEAR(node->getPosition().y, 80.f, 1e-3f) << "the jump landed and the swoop ended 20 lower";
}

TEST_F(MoveByTest, APositionSetWhileItRunsShiftsTheRestOfThePath) {
    auto* node = makeRunningNode();
    node->runAction(MoveBy::create(1.f, Vec2(100.f, 0.f)));
    advance(1, 0.f);
    advance(1, 0.5f);
    // The move has reached x = 50 by now, so this changes only y. The remaining half adds 50 to x
    // and must leave the 30 alone.
    node->setPosition(50.f, 30.f);
    advance(1, 0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(100.f, 30.f));
}

TEST_F(MoveByTest, AnAbsoluteMoveIgnoresWhatElseMovesTheNode) {
    auto* node = makeRunningNode();
    // The move to is started first and so writes its position before the move by adds to it; a
    // later absolute write would wipe out the added 50.
    node->runAction(MoveTo::create(1.f, Vec2(100.f, 0.f)));
    node->runAction(MoveBy::create(1.f, Vec2(0.f, 50.f)));
    advance(1, 0.f);
    advance(1, 1.f);
    EXPECT_EQ(node->getPosition(), Vec2(100.f, 50.f)) << "the move to sets its value, the move by adds after it";
}

TEST_F(MoveByTest, ReverseMovesBackToTheStart) {
    auto* node = makeRunningNode();
    node->setPosition(7.f, 9.f);
    // The RefPtr keeps the finished move alive, because reverse() is called on it after its run.
    RefPtr<MoveBy> there(MoveBy::create(0.5f, Vec2(10.f, -4.f)));
    node->runAction(there.get());
    advance(1, 0.f);
    advance(1, 0.5f);
    node->runAction(there->reverse());
    advance(1, 0.f);
    advance(1, 0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(7.f, 9.f));
}

TEST_F(MoveByTest, BezierReverseRunsTheSameCurveBackwards) {
    const BezierConfig config{Vec2(10.f, 40.f), Vec2(60.f, 50.f), Vec2(80.f, 0.f)};
    RefPtr<BezierBy> forward(BezierBy::create(1.f, config));
    RefPtr<BezierBy> backward(forward->reverse());
    auto* node = makeRunningNode();
    // The reversed curve is relative too, so it has to start at the forward curve's end to pass
    // through the same points: the first quarter lands on t = 0.75 and the last on t = 0.
    node->setPosition(config.endPosition);
    node->runAction(backward.get());
    advance(1, 0.f);
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        advance(1, 0.25f);
        const Vec2 expected = BezierBy::pointAt(config, 1.f - 0.25f * static_cast<float>(i));
        EXPECT_TRUE(node->getPosition().fuzzyEquals(expected, 1e-3f))
            << node->getPosition().x << ", " << node->getPosition().y;
    }
}

} // namespace

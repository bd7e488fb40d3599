/*
 * Checks a repeat with a fixed count: where each round ends, how relative actions add up, and
 * which instants run when one step spans several rounds. The tests use an inner action with known
 * numbers, step to or past the round boundaries, and compare node state, recorded events or call
 * counts. Most then check that the node has no running action left, or that further steps change
 * nothing. Zero rounds, a stop from inside, reversal and a missing inner action are the edge
 * cases.
 */
#include "engine/actions/Repeat.h"

#include "ActionTestSupport.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "support/LogCapture.h"

#include <string>
#include <vector>

namespace {

using namespace engine;
using actions_test::ActionFixture;
using actions_test::Recorder;
using Events = std::vector<std::string>;

class RepeatTest : public ActionFixture {};

TEST_F(RepeatTest, EveryRepetitionEndsExactlyInTheInnerEndState) {
    auto* node = makeRunningNode();
    // Pulses: up to 2 and back to 1, twice; values are checked at every quarter.
    node->runAction(Repeat::create(Sequence::create({ScaleTo::create(0.25f, 2.f), ScaleTo::create(0.25f, 1.f)}), 2));
    advance(1, 0.f);
    // The second and fourth values fall exactly on the end of a round. The node must show the end
    // state of 1 there, and the next round must grow from it.
    const std::vector<float> expected = {2.f, 1.f, 2.f, 1.f};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("quarter " + std::to_string(i + 1));
        advance(1, 0.25f);
        EXPECT_FLOAT_EQ(node->getScale(), expected[i]);
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(RepeatTest, RepeatedRelativeActionsAccumulate) {
    auto* node = makeRunningNode();
    node->runAction(Repeat::create(MoveBy::create(0.5f, Vec2(10.f, 0.f)), 3));
    advance(1, 0.f);
    const std::vector<float> expected = {5.f, 10.f, 15.f, 20.f, 25.f, 30.f};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("update " + std::to_string(i + 2));
        advance(1, 0.25f);
        EXPECT_FLOAT_EQ(node->getPosition().x, expected[i]);
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // A step after the end must not start a fourth round.
    advance(1, 0.25f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 30.f);
}

TEST_F(RepeatTest, FourQuarterTurnsMakeAWholeTurnAtSixtyFrames) {
    auto* node = makeRunningNode();
    node->runAction(Repeat::create(RotateBy::create(0.1f, -90.f), 4));
    // Four turns of 0.1 s take 24 steps of a sixtieth; the one extra step is the first, which only
    // starts the action at time 0. Rounding in the summed steps must not leave the last turn
    // short.
    advance(1 + 24);
    EXPECT_FLOAT_EQ(node->getRotation(), -360.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(RepeatTest, AFrameSpanningSeveralRepetitionsRunsEachOfTheirInstantsOnce) {
    auto* node = makeRunningNode();
    Recorder recorder;
    int round = 0;
    node->runAction(Repeat::create(
        Sequence::create({CallFunc::create([&] { recorder.events.push_back("round " + std::to_string(++round)); }),
                          DelayTime::create(0.1f)}),
        3));
    advance(1, 0.f);
    EXPECT_EQ(recorder.events, (Events{"round 1"}));
    // The remaining rounds start at 0.1 s and 0.2 s and the repeat ends at 0.3 s, so this one step
    // has to run two more call-backs and no fourth.
    advance(1, 1.f);
    EXPECT_EQ(recorder.events, (Events{"round 1", "round 2", "round 3"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(RepeatTest, AnInstantRepeatedRunsThatManyTimesAtTheFirstStep) {
    auto* node = makeRunningNode();
    int calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&calls] { ++calls; }), 4));
    // With a fixed count, all the rounds of no length can run in a single step, unlike in an
    // endless repeat, which runs one per frame.
    advance(1, 0.f);
    EXPECT_EQ(calls, 4);
    advance(2, 1.f);
    EXPECT_EQ(calls, 4);
}

TEST_F(RepeatTest, ZeroTimesDoesNothing) {
    auto* node = makeRunningNode();
    int calls = 0;
    // The call-back stands at time 0 of the inner action, so it would be counted if the repeat
    // started even one round before looking at the count.
    node->runAction(Repeat::create(Sequence::create({CallFunc::create([&calls] { ++calls; }), MoveBy::create(1.f, Vec2(5.f, 0.f))}), 0));
    advance(3, 0.5f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(node->getPosition().x, 0.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(RepeatTest, StoppingFromInsideEndsAllRepetitions) {
    auto* node = makeRunningNode();
    int calls = 0;
    node->runAction(Repeat::create(Sequence::create({DelayTime::create(0.1f), CallFuncN::create([&calls](Node* n) {
                                                         if (++calls == 2) {
                                                             n->stopAllActions();
                                                         }
                                                     })}),
                                   5));
    advance(1, 0.f);
    // The step is long enough for all five rounds. The stop comes from the call-back at 0.2 s, so
    // the repeat has to notice it between rounds of the same step.
    advance(1, 10.f);
    EXPECT_EQ(calls, 2);
    advance(3, 1.f);
    EXPECT_EQ(calls, 2);
}

TEST_F(RepeatTest, ReverseRepeatsTheReversedAction) {
    auto* node = makeRunningNode();
    RefPtr<Repeat> repeat(Repeat::create(MoveBy::create(0.5f, Vec2(10.f, 0.f)), 3));
    EXPECT_FLOAT_EQ(repeat->getDuration(), 1.5f);
    node->runAction(repeat->reverse());
    advance(1, 0.f);
    // The step runs past the 1.5 s duration, and the movement still ends at three times -10.
    advance(1, 2.f);
    EXPECT_FLOAT_EQ(node->getPosition().x, -30.f);
}

TEST_F(RepeatTest, NoActionGivesNoRepeat) {
    // The capture has to exist before the call whose message it is to collect.
    testing_support::LogCapture logs;
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_TRUE(logs.contains("expected an action"));
}

} // namespace

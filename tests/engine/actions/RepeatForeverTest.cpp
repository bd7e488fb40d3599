/*
 * Checks that an endless repeat keeps exact time over its rounds, runs the instants inside each
 * round once and goes on until it is stopped. Positions and call counts show how many rounds a
 * step has completed. A null inner action is refused with a log message.
 */
#include "engine/actions/RepeatForever.h"

#include "ActionTestSupport.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "support/LogCapture.h"

#include <vector>

namespace {

using namespace engine;
using actions_test::ActionFixture;

class RepeatForeverTest : public ActionFixture {};

TEST_F(RepeatForeverTest, RestartsCarryingOverTheTimePastTheEnd) {
    auto* node = makeRunningNode();
    node->runAction(RepeatForever::create(MoveBy::create(1.f, Vec2(10.f, 0.f))));
    advance(1, 0.f);
    // The second update is at 1.5 s: one full round gives 10 and the half second left over gives 5
    // more. Dropping the excess would give 10 instead of 15.
    const std::vector<float> expected = {7.5f, 15.f, 22.5f, 30.f, 37.5f};
    for (float x : expected) {
        advance(1, 0.75f);
        EXPECT_NEAR(node->getPosition().x, x, 1e-4f);
    }
}

TEST_F(RepeatForeverTest, IsNeverDoneAndEndsOnlyWhenStopped) {
    auto* node = makeRunningNode();
    node->runAction(RepeatForever::create(MoveBy::create(0.1f, Vec2(1.f, 0.f))));
    advance(600);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    const Vec2 stoppedAt = node->getPosition();
    node->stopAllActions();
    advance(10);
    EXPECT_EQ(node->getPosition(), stoppedAt);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(RepeatForeverTest, RunsTheCallBackOfEachRoundExactlyOnce) {
    auto* node = makeRunningNode();
    int calls = 0;
    node->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&calls] { ++calls; })})));
    advance(1, 0.f);
    advance(8, 0.25f);
    EXPECT_EQ(calls, 4);
    // This takes the total to 3.25 s, so the rounds ending at 2.5 s and 3 s both finish within one
    // step.
    advance(1, 1.25f);
    EXPECT_EQ(calls, 6) << "a long frame completes every round it spans";
}

TEST_F(RepeatForeverTest, AZeroLengthActionRunsOncePerFrame) {
    auto* node = makeRunningNode();
    int calls = 0;
    // A round of no length uses up none of a frame's time, so trying to fill the frame with rounds
    // would never end; one round per frame is the rule.
    node->runAction(RepeatForever::create(Sequence::create({CallFunc::create([&calls] { ++calls; })})));
    advance(5);
    EXPECT_EQ(calls, 5);
}

TEST_F(RepeatForeverTest, NoActionGivesNoRepeat) {
    testing_support::LogCapture logs;
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_TRUE(logs.contains("expected an action"));
}

} // namespace

/*
 * Changes the speed of a running move and checks that each frame's delta is multiplied by the
 * speed then in force.
 */
#include "engine/actions/Speed.h"

#include "ActionTestSupport.h"
#include "engine/actions/MoveBy.h"

namespace {

using namespace engine;
using actions_test::ActionFixture;

class SpeedTest : public ActionFixture {};

TEST_F(SpeedTest, ScalesEveryFrameOfItsAction) {
    auto* node = makeRunningNode();
    auto* speed = Speed::create(MoveBy::create(1.f, Vec2(100.f, 0.f)), 2.f);
    node->runAction(speed);
    advance(1, 0.f);
    advance(1, 0.25f);
    // 0.25 s at speed 2 is half of the one-second move.
    EXPECT_FLOAT_EQ(node->getPosition().x, 50.f);
    speed->setSpeed(0.f);
    advance(2, 0.25f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 50.f);
    speed->setSpeed(1.f);
    // Speed 0 added no progress, so half a second remains at speed 1.
    advance(1, 0.5f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 100.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

} // namespace

/*
 * Checks an action that runs its inner action on a node other than the one it was started on. One
 * node holds the sequence while another is faded; the remaining tests cover ownership of that
 * other node and the arguments that creation refuses.
 */
#include "engine/actions/TargetedAction.h"

#include "ActionTestSupport.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "support/LogCapture.h"

namespace {

using namespace engine;
using actions_test::ActionFixture;

class TargetedActionTest : public ActionFixture {};

TEST_F(TargetedActionTest, RunsItsStepOnTheOtherNode) {
    auto* layer = makeRunningNode<NodeRGBA>();
    auto* holder = makeRunningNode<NodeRGBA>();
    holder->setScale(0.f);
    holder->runAction(Sequence::create({TargetedAction::create(layer, FadeTo::create(0.1f, 128)), ScaleTo::create(0.2f, 1.f)}));
    advance(1, 0.f);
    advance(1, 0.05f);
    // Halfway from 255 to 128 is 191.5, held as the whole number 191.
    EXPECT_EQ(layer->getOpacity(), 191);
    EXPECT_EQ(holder->getScale(), 0.f);
    advance(1, 0.15f);
    EXPECT_EQ(layer->getOpacity(), 128);
    // 0.2 s have passed: 0.1 s for the fade and 0.1 s of the 0.2 s scale, so the holder is halfway
    // from 0 to 1.
    EXPECT_FLOAT_EQ(holder->getScale(), 0.5f);
    EXPECT_EQ(holder->getOpacity(), 255) << "the holder itself never fades";
}

TEST_F(TargetedActionTest, KeepsTheOtherNodeAliveWhileItExists) {
    bool isDestroyed = false;
    auto* other = actions_test::WatchedNode::create(&isDestroyed);
    RefPtr<TargetedAction> action(TargetedAction::create(other, ScaleTo::create(0.1f, 2.f)));
    // The drain drops the pool's references, which leaves the action's own hold to keep the node
    // alive.
    AutoreleasePool::getInstance().drain();
    EXPECT_FALSE(isDestroyed);
    action = nullptr;
    AutoreleasePool::getInstance().drain();
    EXPECT_TRUE(isDestroyed);
}

TEST_F(TargetedActionTest, NeedsANodeAndAnAction) {
    testing_support::LogCapture logs;
    EXPECT_EQ(TargetedAction::create(nullptr, ScaleTo::create(1.f, 1.f)), nullptr);
    EXPECT_EQ(TargetedAction::create(makeRunningNode(), nullptr), nullptr);
    EXPECT_TRUE(logs.contains("expected a node and an action"));
}

} // namespace

/*
 * Runs ActionTween through the manager and compares the keys and values that reach the node,
 * including a node that cannot take them.
 */
#include "engine/actions/ActionTween.h"

#include "ActionTestSupport.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace engine;
using actions_test::ActionFixture;

// A node that records every tweened value it is given.
class TweenedNode : public Node, public ActionTweenDelegate {
public:
    [[nodiscard]] static TweenedNode* create() {
        auto* node = new TweenedNode();
        node->init();
        node->autorelease();
        return node;
    }

    void updateTweenAction(float value, const std::string& key) override { updates.emplace_back(key, value); }

    std::vector<std::pair<std::string, float>> updates;
};

class ActionTweenTest : public ActionFixture {};

// Going from 1 to 3 over one second, the steps at 0, 0.5 and 1 s give 1, 2 and 3; the opening step
// reports a value too.
TEST_F(ActionTweenTest, HandsEachStepsValueToTheNodeUnderItsKey) {
    auto* node = makeRunningNode<TweenedNode>();
    node->runAction(ActionTween::create(1.f, "zoomScale", 1.f, 3.f));
    advance(1, 0.f);
    advance(2, 0.5f);
    using Update = std::pair<std::string, float>;
    EXPECT_EQ(node->updates, (std::vector<Update>{{"zoomScale", 1.f}, {"zoomScale", 2.f}, {"zoomScale", 3.f}}));
}

TEST_F(ActionTweenTest, ReverseTweensBack) {
    auto* node = makeRunningNode<TweenedNode>();
    RefPtr<ActionTween> tween(ActionTween::create(1.f, "k", 1.f, 3.f));
    node->runAction(tween->reverse());
    advance(1, 0.f);
    advance(1, 1.f);
    ASSERT_EQ(node->updates.size(), 2u);
    // The reversed tween runs from 3 to 1, so the last of its two updates is 1.
    EXPECT_EQ(node->updates.back().second, 1.f);
}

// A plain Node is no ActionTweenDelegate. The tween still runs out its time: steps at 0, 0.25 and
// 0.5 s finish it.
TEST_F(ActionTweenTest, DoesNothingOnANodeThatTakesNoTweens) {
    auto* node = makeRunningNode();
    node->runAction(ActionTween::create(0.5f, "k", 0.f, 1.f));
    advance(3, 0.25f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

} // namespace

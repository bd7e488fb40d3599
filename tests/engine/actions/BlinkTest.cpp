/*
 * Steps a blinking node through known times and checks its visibility at each, then checks that a
 * finished or stopped blink leaves the node as it found it.
 */
#include "engine/actions/Blink.h"

#include "ActionTestSupport.h"

#include <string>
#include <vector>

namespace {

using namespace engine;
using actions_test::ActionFixture;

class BlinkTest : public ActionFixture {};

TEST_F(BlinkTest, HidesForTheFirstHalfOfEachSliceAndShowsForTheSecond) {
    auto* node = makeRunningNode();
    node->runAction(Blink::create(1.f, 2));
    // Slices of 0.5 s stepped by eighths of a second (the first update is at 0).
    const std::vector<bool> expected = {false, false, false, true, false, false, false, true};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("update " + std::to_string(i + 1));
        advance(1, i == 0 ? 0.f : 0.125f);
        // The exact middle of a slice still counts as hidden: the node is hidden at 0.25 s and
        // shows at 0.375 s.
        EXPECT_EQ(node->isVisible(), expected[i]);
    }
    advance(1, 0.125f);
    EXPECT_TRUE(node->isVisible()) << "ends with the visibility it had";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(BlinkTest, StoppingItGivesBackTheVisibilityItStartedWith) {
    for (const bool wasVisible : {true, false}) {
        SCOPED_TRACE(wasVisible);
        auto* node = makeRunningNode();
        node->setVisible(wasVisible);
        node->runAction(Blink::create(1.f, 4));
        advance(1, 0.f);
        // 0.2 s is past the middle of a 0.25 s slice, so the node is showing and one that began
        // hidden must be hidden again by the stop.
        advance(1, 0.2f);
        node->stopAllActions();
        EXPECT_EQ(node->isVisible(), wasVisible);
    }
}

} // namespace

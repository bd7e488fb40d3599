/*
 * Checks a wrapper that draws its node only while the node's rectangle, with the transforms of its
 * parents applied, meets the window. The wrapper takes over the node's position, scale, anchor and
 * size and leaves the node neutral beneath it, so that both together look as the node did alone.
 * The take-over tests need no drawing, while the last test draws a frame and reads the count of a
 * CountingNode.
 */
#include "engine/render/GLTestSupport.h"
#include "support/LogCapture.h"

#include "framework/GavoOnlyInScreenDrawNode.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Counts how often it is drawn.
class CountingNode : public engine::Node {
public:
    static CountingNode* create() {
        auto* node = new CountingNode();
        node->init();
        node->autorelease();
        return node;
    }
    // Raised once per drawing, so a test can tell a skipped node (0) from one drawn twice (2).
    void draw() override { ++m_draws; }
    [[nodiscard]] int draws() const { return m_draws; }

private:
    CountingNode() = default;
    int m_draws = 0;
};

TEST(GavoOnlyInScreenDrawNodeTakeOverTest, TheWrapperTakesTheNodesPlaceAndTheNodeLooksTheSame) {
    engine::RefPtr<CountingNode> node = CountingNode::create();
    node->setPosition(30.f, 40.f);
    node->setScale(2.f, 3.f);
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    node->ignoreAnchorPointForPosition(true);
    node->setContentSize(engine::Size(10.f, 20.f));

    engine::RefPtr<GavoOnlyInScreenDrawNode> wrapper = GavoOnlyInScreenDrawNode::create(node.get());
    ASSERT_NE(wrapper, nullptr);
    ASSERT_EQ(wrapper->getChildrenCount(), 1u);
    EXPECT_EQ(wrapper->getChildren().front(), node.get());
    EXPECT_EQ(wrapper->getContentSize().height, 20.f);
    EXPECT_TRUE(wrapper->isIgnoreAnchorPointForPosition());
    // The transform has to be moved and not copied. If the node kept its position and scale, both
    // would be applied twice, once by the wrapper and once by the node.
    EXPECT_EQ(node->getPosition().x, 0.f);
    EXPECT_EQ(node->getScaleY(), 1.f);
    EXPECT_FALSE(node->isIgnoreAnchorPointForPosition());
    // Before: position + anchor + scale × (p − anchor), anchor (5, 10) ignored
    // for position: (0, 0) at (25, 20) and (10, 20) at (45, 80).
    const engine::Vec2 bottomLeft = node->convertToWorldSpace(engine::Vec2(0.f, 0.f));
    const engine::Vec2 topRight = node->convertToWorldSpace(engine::Vec2(10.f, 20.f));
    EXPECT_FLOAT_EQ(bottomLeft.x, 25.f);
    EXPECT_FLOAT_EQ(bottomLeft.y, 20.f);
    EXPECT_FLOAT_EQ(topRight.x, 45.f);
    EXPECT_FLOAT_EQ(topRight.y, 80.f);
}

TEST(GavoOnlyInScreenDrawNodeTakeOverTest, RefusesANullNodeAndANodeThatStillHasAParent) {
    testing_support::LogCapture log;
    EXPECT_EQ(GavoOnlyInScreenDrawNode::create(nullptr), nullptr);
    EXPECT_TRUE(log.contains("no node to wrap", "GavoOnlyInScreenDrawNode"));

    engine::RefPtr<engine::Node> parent = engine::Node::create();
    engine::Node* child = engine::Node::create();
    child->setPosition(7.f, 8.f);
    parent->addChild(child);
    // The refusal has to come before anything is taken over: the child keeps its parent and its
    // position. A node must be removed from its parent before it can be wrapped.
    EXPECT_EQ(GavoOnlyInScreenDrawNode::create(child), nullptr);
    EXPECT_TRUE(log.contains("still has a parent", "GavoOnlyInScreenDrawNode"));
    EXPECT_EQ(child->getParent(), parent.get());
    EXPECT_EQ(child->getPosition().x, 7.f);
}

struct ScreenCase {
    const char* name;
    engine::Vec2 parentPosition;
    float parentScale;
    engine::Vec2 position;
    bool isVisible;
    bool isDrawn;
};

class GavoOnlyInScreenDrawNodeTest : public render_test::GLTest {};

// The window is 128 x 128; the wrapped node is 20 x 20 with anchor (0, 0).
TEST_F(GavoOnlyInScreenDrawNodeTest, DrawsItsNodeOnlyWhileItsWorldRectangleOverlapsTheWindow) {
    // The edges decide: from -21 the node reaches -1, just short of the window, and 129 is just
    // above its height of 128, while 120 to 140 still overlaps. With a parent the world position
    // counts: -100 + 150 = 50 is inside, but 10 x 20 = 200 is outside although 20 alone would be
    // visible.
    const std::vector<ScreenCase> cases = {
        {"inside", {0.f, 0.f}, 1.f, {50.f, 50.f}, true, true},
        {"partly beyond the right edge", {0.f, 0.f}, 1.f, {120.f, 50.f}, true, true},
        {"beyond the left edge", {0.f, 0.f}, 1.f, {-21.f, 50.f}, true, false},
        {"above the top", {0.f, 0.f}, 1.f, {50.f, 129.f}, true, false},
        {"brought in by its parent", {-100.f, 0.f}, 1.f, {150.f, 50.f}, true, true},
        {"pushed out by its parent's scale", {0.f, 0.f}, 10.f, {20.f, 20.f}, true, false},
        {"hidden", {0.f, 0.f}, 1.f, {50.f, 50.f}, false, false},
    };
    for (const ScreenCase& row : cases) {
        SCOPED_TRACE(row.name);
        engine::RefPtr<engine::Node> parent = engine::Node::create();
        parent->setPosition(row.parentPosition);
        parent->setScale(row.parentScale);
        CountingNode* node = CountingNode::create();
        node->setContentSize(engine::Size(20.f, 20.f));
        // Position and size are set before wrapping, because create hands them to the wrapper.
        node->setPosition(row.position);
        GavoOnlyInScreenDrawNode* wrapper = GavoOnlyInScreenDrawNode::create(node);
        ASSERT_NE(wrapper, nullptr);
        wrapper->setVisible(row.isVisible);
        parent->addChild(wrapper);
        (void)drawFrame(parent.get());
        // The nodes are new in each row, so the count starts at 0 and belongs to this one frame.
        EXPECT_EQ(node->draws(), row.isDrawn ? 1 : 0);
    }
}

} // namespace

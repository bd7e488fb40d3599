/*
 * Checks how opacity and colour pass from a node to its descendants. Each node has its own value
 * and a displayed one, which is its own value scaled by what its parent passes down, with 255 as
 * full strength. The tests change own values, cascade flags and parent links, then read the
 * displayed values straight away, with no frame or draw in between. Plain nodes and colour layers
 * serve as the places where the passing stops.
 */
#include "engine/nodes/NodeRGBA.h"

#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/nodes/LayerColor.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using engine::Color3B;
using engine::Node;
using engine::NodeRGBA;
using engine::RefPtr;

class NodeRGBATest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::getInstance().resetForTests(); }
    void TearDown() override { engine::Director::getInstance().resetForTests(); }
};

// parent (NodeRGBA) > child (NodeRGBA) > grandchild (NodeRGBA), plus a plain
// node under the child holding one more coloured node.
struct Tree {
    // Just the root is held by a reference. The other nodes belong to the autorelease pool until
    // the constructor links them, and then to their parents as well.
    RefPtr<NodeRGBA> parent = NodeRGBA::create();
    NodeRGBA* child = NodeRGBA::create();
    NodeRGBA* grandchild = NodeRGBA::create();
    Node* plain = Node::create();
    NodeRGBA* belowPlain = NodeRGBA::create();

    Tree() {
        parent->addChild(child);
        child->addChild(grandchild);
        child->addChild(plain);
        plain->addChild(belowPlain);
    }
};

// Opacities combine as own * parent / 255, so 128 under 128 shows 128 * 128 / 255, about 64. The
// node below the plain one stays at 255 in each row, because a plain node hands nothing on.
TEST_F(NodeRGBATest, OpacityCascadesByDefaultAndStopsAtPlainNodes) {
    struct Row {
        const char* name;
        std::function<void(Tree&)> act;
        std::uint8_t child, grandchild, belowPlain;
    };
    const std::vector<Row> rows = {
        {"a parent at 128 halves its subtree", [](Tree& t) { t.parent->setOpacity(128); }, 128, 128, 255},
        {"values multiply down the chain",
         [](Tree& t) {
             t.parent->setOpacity(128);
             t.child->setOpacity(128);
         },
         64, 64, 255},
        {"switching cascading off on the child shields the grandchild",
         [](Tree& t) {
             t.parent->setOpacity(128);
             t.child->setOpacity(128);
             // The child still receives its parent's fade and shows 64; the flag governs what it
             // passes down, so the grandchild returns to 255.
             t.child->setCascadeOpacityEnabled(false);
         },
         64, 255, 255},
        {"switching cascading off on the parent restores the subtree",
         [](Tree& t) {
             t.parent->setOpacity(0);
             // The subtree is already at 0 here, so switching off has to push full strength down
             // again.
             t.parent->setCascadeOpacityEnabled(false);
         },
         255, 255, 255},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tree tree;
        row.act(tree);
        EXPECT_EQ(tree.child->getDisplayedOpacity(), row.child);
        EXPECT_EQ(tree.grandchild->getDisplayedOpacity(), row.grandchild);
        EXPECT_EQ(tree.belowPlain->getDisplayedOpacity(), row.belowPlain);
    }
}

TEST_F(NodeRGBATest, ColourCascadesOnlyWhereSwitchedOn) {
    Tree tree;
    tree.parent->setColor(Color3B(128, 255, 0));
    EXPECT_EQ(tree.child->getDisplayedColor(), Color3B::white());

    // The colour was set earlier, so the switch itself must hand it to the child.
    tree.parent->setCascadeColorEnabled(true);
    EXPECT_EQ(tree.child->getDisplayedColor(), Color3B(128, 255, 0));
    EXPECT_EQ(tree.grandchild->getDisplayedColor(), Color3B::white());

    tree.child->setCascadeColorEnabled(true);
    tree.child->setColor(Color3B(128, 128, 128));
    // Channel by channel: 128 * 128 / 255 is 64, 128 * 255 / 255 is 128, and 128 * 0 / 255 is 0.
    EXPECT_EQ(tree.child->getDisplayedColor(), Color3B(64, 128, 0));
    EXPECT_EQ(tree.grandchild->getDisplayedColor(), Color3B(64, 128, 0));
    // Cascading changes the displayed colour and leaves the node's own one alone.
    EXPECT_EQ(tree.child->getColor(), Color3B(128, 128, 128));
}

TEST_F(NodeRGBATest, AttachingAndDetachingUpdatesTheDisplayedValuesAtOnce) {
    RefPtr<NodeRGBA> parent = NodeRGBA::create();
    parent->setOpacity(100);
    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B(0, 0, 200));
    RefPtr<NodeRGBA> child = NodeRGBA::create();
    NodeRGBA* grandchild = NodeRGBA::create();
    child->addChild(grandchild);

    // The values were set before the link existed, so the add must pass them on, down to the
    // grandchild.
    parent->addChild(child.get());
    EXPECT_EQ(child->getDisplayedOpacity(), 100);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 100);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(0, 0, 200));

    // The child's reference keeps the subtree alive after the removal, so its return to full
    // strength can be read.
    child->removeFromParentAndCleanup(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::white());
}

TEST_F(NodeRGBATest, AColourLayerKeepsItsFillAlphaToItselfButReceivesItsParentsFade) {
    RefPtr<NodeRGBA> root = NodeRGBA::create();
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 128));
    NodeRGBA* popup = NodeRGBA::create();
    dim->addChild(popup);
    root->addChild(dim);

    EXPECT_EQ(dim->getDisplayedOpacity(), 128);
    EXPECT_EQ(popup->getDisplayedOpacity(), 255);

    root->setOpacity(128);
    // The layer's own 128 is halved by the root to 64, yet the popup stays at 255 because the
    // layer does not cascade its opacity.
    EXPECT_EQ(dim->getDisplayedOpacity(), 64);
    EXPECT_EQ(popup->getDisplayedOpacity(), 255);
    EXPECT_EQ(dim->getDisplayedFillColor(), engine::Color4B(0, 0, 0, 64));
}

} // namespace

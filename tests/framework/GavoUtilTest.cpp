/*
 * Builds a small fixed node tree and checks the GavoUtil helpers for tags, classes, input
 * switches, geometry and layouts against it. SetUp assembles the tree before each test and
 * TearDown gives up the root, so the raw node pointers are meant for use within one test body. The
 * lookup tests expect the tree's own pointers back, which compares identity and, for lists, order
 * as well. Later tests hang further nodes on the tree or put it on a running scene, so that
 * timelines advance with each tick.
 */
#include "GavoSceneTestSupport.h"

#include "engine/layout/AnimationManager.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/NodeRGBA.h"
#include "engine/nodes/Sprite.h"
#include "framework/GavoUtil.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using framework_testing::SceneTest;

// root (tag "root", 1)
// ├── a ("item", 2)
// │   ├── a1 ("item", 3)
// │   └── a2 (colour layer, "leaf", 12)
// └── b ("item", 2)
//     └── b1 (sprite, "leaf", 5)
class GavoUtilTest : public SceneTest {
protected:
    void SetUp() override {
        // The base fixture is set up first here and torn down last below, so the nodes are created
        // and released while it is in force.
        SceneTest::SetUp();
        m_root = makeNode(engine::Node::create(), "root", 1);
        // The root has no parent to own it, so the fixture takes a reference of its own and
        // TearDown gives it back. The other nodes are kept by their parents.
        m_root->retain();
        m_a = makeNode(engine::Node::create(), "item", 2);
        m_a1 = makeNode(engine::Node::create(), "item", 3);
        m_a2 = makeNode(engine::LayerColor::create(), "leaf", 12);
        m_b = makeNode(engine::Node::create(), "item", 2);
        m_b1 = makeNode(engine::Sprite::create(), "leaf", 5);
        m_root->addChild(m_a);
        m_a->addChild(m_a1);
        m_a->addChild(m_a2);
        m_root->addChild(m_b);
        m_b->addChild(m_b1);
    }
    void TearDown() override {
        m_root->release();
        SceneTest::TearDown();
    }

    // Returns the node it was given, so creating and tagging fit in one expression. The integer
    // tag can be searched as text too: m_a2 answers to both "leaf" and "12".
    static engine::Node* makeNode(engine::Node* node, const std::string& tag, int integerTag) {
        node->addTagStr(tag);
        node->setTag(integerTag);
        return node;
    }

    // Only m_root is retained by the fixture; the rest are borrowed and depend on the tree staying
    // whole.
    engine::Node* m_root = nullptr;
    engine::Node* m_a = nullptr;
    engine::Node* m_a1 = nullptr;
    engine::Node* m_a2 = nullptr;
    engine::Node* m_b = nullptr;
    engine::Node* m_b1 = nullptr;
};

TEST_F(GavoUtilTest, FindFirstIsDepthFirstInPreOrder) {
    struct Row {
        const char* name;
        std::string tag;
        bool includeSelf;
        engine::Node* expected;
    };
    // For "leaf" the walk goes root, a, a1, a2 and stops there. b1 lies at the same depth, but its
    // parent b comes after the whole subtree of a.
    const Row rows[] = {
        {"self counts when asked", "root", true, m_root},
        {"self skipped", "root", false, nullptr},
        {"the first of siblings", "item", false, m_a},
        {"depth first before later siblings", "leaf", true, m_a2},
        {"integer tag mirrored as text", "12", true, m_a2},
        {"absent", "nothing", true, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GavoUtil::findFirstChildByTag(m_root, row.tag, row.includeSelf), row.expected);
    }
    // The integer overload keeps the same order. Tag 2 is on both a and b, and a is met first; tag
    // 1 is on the root alone, so leaving out the start finds nothing.
    EXPECT_EQ(GavoUtil::findFirstChildByTag(m_root, 5, true), m_b1);
    EXPECT_EQ(GavoUtil::findFirstChildByTag(m_root, 2, true), m_a);
    EXPECT_EQ(GavoUtil::findFirstChildByTag(m_root, 1, false), nullptr);
    // A null start is accepted by both overloads and gives null.
    EXPECT_EQ(GavoUtil::findFirstChildByTag(nullptr, "item", true), nullptr);
    EXPECT_EQ(GavoUtil::findFirstChildByTag(nullptr, 2, true), nullptr);
}

TEST_F(GavoUtilTest, FindAllFollowsDepthAndIncludeSelf) {
    using Nodes = std::vector<engine::Node*>;
    struct Row {
        const char* name;
        std::string tag;
        int depth;
        bool includeSelf;
        Nodes expected;
    };
    // Depth counts levels below the start: 0 is the start alone, 1 adds a and b, 2 adds a1, a2 and
    // b1. Matches stay in pre-order, so a1 comes before b although it lies deeper.
    const std::vector<Row> rows = {
        {"depth 0 examines only the start", "root", 0, true, {m_root}},
        {"depth 0 without self finds nothing", "item", 0, false, {}},
        {"depth 1 reaches the children", "item", 1, false, {m_a, m_b}},
        {"depth 2 reaches the grandchildren", "item", 2, false, {m_a, m_a1, m_b}},
        {"pre-order", "leaf", 5, true, {m_a2, m_b1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Nodes found;
        GavoUtil::findAllChildsByTag(m_root, row.tag, found, row.depth, row.includeSelf);
        EXPECT_EQ(found, row.expected);
    }
    Nodes all;
    // With the last two arguments left out, the start itself is included and its children are
    // searched.
    GavoUtil::findAllChildsByTag(m_a, "item", all);
    EXPECT_EQ(all, (Nodes{m_a, m_a1}));
    Nodes byInteger;
    GavoUtil::findAllChildsByTag(m_root, 2, byInteger);
    EXPECT_EQ(byInteger, (Nodes{m_a, m_b}));
    Nodes shallow;
    // The only node with tag 3 is a1, two levels down, so a depth of 1 stops just above it.
    GavoUtil::findAllChildsByTag(m_root, 3, shallow, 1, true);
    EXPECT_TRUE(shallow.empty());
    // Changing the integer tag moves its text form along.
    m_a1->setTag(4);
    EXPECT_EQ(GavoUtil::findFirstChildByTag(m_root, "3", true), nullptr);
    EXPECT_EQ(GavoUtil::findFirstChildByTag(m_root, "4", true), m_a1);
}

TEST_F(GavoUtilTest, FindAllByClassGoesByTheRunTimeType) {
    std::vector<engine::NodeRGBA*> coloured;
    // The element type of the vector selects the class to look for. The colour layer and the
    // sprite match; the plain nodes do not.
    GavoUtil::findAllChildsByClass(m_root, coloured, GavoUtil::kUnlimitedDepth, true);
    EXPECT_EQ(coloured, (std::vector<engine::NodeRGBA*>{m_a2->asNodeRGBA(), m_b1->asNodeRGBA()}));
    std::vector<engine::NodeRGBA*> shallow;
    // Both matches sit two levels below the root, out of reach at depth 1.
    GavoUtil::findAllChildsByClass(m_root, shallow, 1, true);
    EXPECT_TRUE(shallow.empty());
    std::vector<engine::Node*> every;
    GavoUtil::findAllChildsByClass(m_a, every, GavoUtil::kUnlimitedDepth, false);
    EXPECT_EQ(every, (std::vector<engine::Node*>{m_a1, m_a2}));
}

TEST_F(GavoUtilTest, SwitchingInputSkipsWhatWasAlreadyOff) {
    engine::Layer* on = engine::Layer::create();
    on->setTouchEnabled(true);
    on->setKeypadEnabled(true);
    engine::Layer* off = engine::Layer::create();
    m_a1->addChild(on);
    m_b->addChild(off);

    const std::vector<engine::Touchable*> touchables = GavoUtil::findAllTouchEnable(m_root, true);
    EXPECT_EQ(touchables, (std::vector<engine::Touchable*>{on}));
    const std::vector<engine::Keypadable*> keypadables = GavoUtil::findAllKeyPadEnable(m_root, true);
    EXPECT_EQ(keypadables, (std::vector<engine::Keypadable*>{on}));

    // The lists found above name just the nodes that were on. Switching the same lists back on
    // therefore restores the earlier state, and `off` is not turned on by accident.
    GavoUtil::setAllTouchEnable(touchables, false);
    GavoUtil::setAllKeyPadEnable(keypadables, false);
    EXPECT_FALSE(on->isTouchEnabled());
    EXPECT_FALSE(on->isKeypadEnabled());
    GavoUtil::setAllTouchEnable(touchables, true);
    GavoUtil::setAllKeyPadEnable(keypadables, true);
    EXPECT_TRUE(on->isTouchEnabled());
    EXPECT_TRUE(on->isKeypadEnabled());
    EXPECT_FALSE(off->isTouchEnabled());

    // Include-self decides about the starting node only.
    EXPECT_TRUE(GavoUtil::findAllTouchEnable(on, false).empty());
    EXPECT_EQ(GavoUtil::findAllTouchEnable(on, true).size(), 1u);
}

TEST_F(GavoUtilTest, InsideTestIncludesTheEdgesAndCentreIsHalfTheSize) {
    m_a->setContentSize(engine::Size(40.f, 20.f));
    struct Row {
        float x;
        float y;
        bool inside;
    };
    // The range is closed at both ends: x from 0 to 40 and y from 0 to 20. The corner (40, 20) is
    // inside, while 40.01 or -0.01 is outside.
    const Row rows[] = {{0, 0, true},        {40, 20, true},     {20, 10, true},
                        {40.01f, 10, false}, {-0.01f, 5, false}, {10, 20.01f, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.x) + "," + std::to_string(row.y));
        EXPECT_EQ(GavoUtil::isPositionInsideNode(m_a, engine::Vec2(row.x, row.y)), row.inside);
    }
    EXPECT_FALSE(GavoUtil::isPositionInsideNode(nullptr, engine::Vec2()));
    const engine::Vec2 centre = GavoUtil::getCenterOfContentSize(m_a);
    EXPECT_FLOAT_EQ(centre.x, 20.f);
    EXPECT_FLOAT_EQ(centre.y, 10.f);
}

TEST_F(GavoUtilTest, LoadedLayoutsCarryTheirTagsAndPlayTheirTimelinesByName) {
    engine::Node* root = GavoUtil::loadCCB("scene_door.ccbi", nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_FLOAT_EQ(root->getContentSize().width, 100.f);
    engine::Node* panel = GavoUtil::findFirstChildByTag(root, "panel", false);
    ASSERT_NE(panel, nullptr);
    m_root->addChild(root);
    engine::Scene* stage = engine::Scene::create();
    runScene(stage);
    // The layout hangs under m_root, so putting m_root on the running stage lets tick() advance
    // its timelines.
    stage->addChild(m_root);

    // An unknown name, a node inside the layout and a null node are all answered with false.
    EXPECT_FALSE(GavoUtil::runAnimationForSequenceName(root, "slam", false));
    EXPECT_FALSE(GavoUtil::runAnimationForSequenceName(panel, "open", false));
    EXPECT_FALSE(GavoUtil::runAnimationForSequenceName(nullptr, "open", false));
    // The position check below makes sense only if the timeline started, hence the assertion.
    ASSERT_TRUE(GavoUtil::runAnimationForSequenceName(root, "close", true));
    tick(1.f);
    EXPECT_FLOAT_EQ(panel->getPositionX(), 40.f);
    // Takes the tree off the stage again, so the stage is no longer a second owner when TearDown
    // releases it.
    m_root->removeFromParent();
}

TEST_F(GavoUtilTest, LoadingAMissingLayoutGivesNullWithALogLine) {
    // The capture has to exist before the load, or the line would be written unseen.
    testing_support::LogCapture log;
    EXPECT_EQ(GavoUtil::loadCCB("scene_missing.ccbi", nullptr), nullptr);
    EXPECT_TRUE(log.contains("scene_missing.ccbi", "GavoUtil"));
}

} // namespace

/*
 * Checks the scene graph node: lifecycle moments, timers and actions, child order, rejected calls,
 * tags and keyed objects, reference counts, transforms, clipping. Recording nodes write what
 * happens to them into a journal that a test compares with an expected list. Transform tests
 * compare nodes with a slower calculation or with values worked out by hand. Timers and actions
 * advance only when a test ticks the shared Director, which the fixture resets around each test. A
 * test that enters a root by hand also makes it exit.
 */
#include "engine/nodes/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/input/Touch.h"
#include "LifecycleRecorder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Director;
using engine::Node;
using engine::RefPtr;
using engine::Vec2;
using scenegraph_test::Journal;
using scenegraph_test::RecordingNode;

class NodeTest : public ::testing::Test {
protected:
    void SetUp() override { Director::getInstance().resetForTests(); }
    void TearDown() override { Director::getInstance().resetForTests(); }

    // A root node that is on the stage, as a running scene's would be.
    RefPtr<RecordingNode> makeRunningRoot(Journal* journal) {
        // The journal is stored as a plain pointer, so it must outlive the root. That is why tests
        // declare it first.
        RefPtr<RecordingNode> root = RecordingNode::create("root", journal);
        root->onEnter();
        root->onEnterTransitionDidFinish();
        // Drops the root's own entering lines, so expected lists hold only what the test causes.
        journal->clear();
        return root;
    }

    // Advances the Director by fixed steps of a sixtieth of a second, so the counts in the tests
    // follow from the number of frames and not from real time.
    static void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Director::getInstance().tick(1.f / 60.f);
        }
    }
};

// An action that counts its steps and never ends.
class CountingAction : public engine::Action {
public:
    static CountingAction* create(int* steps) {
        auto* action = new CountingAction(steps);
        action->autorelease();
        return action;
    }
    // The copy shares the counter, so steps of both would add up in the same variable.
    [[nodiscard]] CountingAction* clone() const override { return create(m_steps); }
    void step(float dt) override {
        (void)dt;
        ++*m_steps;
    }
    // Since it does not finish, the counter equals the number of frames in which it was allowed to
    // run.
    [[nodiscard]] bool isDone() const override { return false; }

private:
    explicit CountingAction(int* steps) : m_steps(steps) {}
    int* m_steps; // not owned
};

// --- Lifecycle ------------------------------------------------------------------------

TEST_F(NodeTest, LifecycleMomentsOfAddAndRemoveComeInTheExpectedOrder) {
    struct Row {
        const char* name;
        bool isParentRunning;
        std::function<void(Node* parent, Node* child)> act;
        Journal expected;
    };
    // Read the lists as writing order: enter is written after the children have entered, so the
    // grandchild's line comes first, while the other moments are written before the children are
    // told. The root is absent because adding or removing a child sends it nothing.
    const std::vector<Row> rows = {
        {"adding to a running parent enters inside the add, children first",
         true,
         [](Node* parent, Node* child) { parent->addChild(child); },
         {"grandchild:enter", "child:enter", "child:etdf", "grandchild:etdf"}},
        {"adding to a parent that is not running sends nothing",
         false,
         [](Node* parent, Node* child) { parent->addChild(child); },
         {}},
        {"removing with cleanup from a running parent: exit transition, exit, cleanup",
         true,
         [](Node* parent, Node* child) {
             parent->addChild(child);
             parent->removeChild(child, true);
         },
         {"grandchild:enter", "child:enter", "child:etdf", "grandchild:etdf", "child:etds", "grandchild:etds",
          "child:exit", "grandchild:exit", "child:cleanup", "grandchild:cleanup"}},
        {"removing without cleanup skips the cleanup",
         true,
         [](Node* parent, Node* child) {
             // The caller's reference keeps the child, which may be added again later, so its
             // cleanup is left out.
             parent->addChild(child);
             child->removeFromParentAndCleanup(false);
         },
         {"grandchild:enter", "child:enter", "child:etdf", "grandchild:etdf", "child:etds", "grandchild:etds",
          "child:exit", "grandchild:exit"}},
        {"removing all children runs the same moments per child",
         true,
         [](Node* parent, Node* child) {
             parent->addChild(child);
             parent->removeAllChildren();
         },
         {"grandchild:enter", "child:enter", "child:etdf", "grandchild:etdf", "child:etds", "grandchild:etds",
          "child:exit", "grandchild:exit", "child:cleanup", "grandchild:cleanup"}},
        {"removing by tag from a running parent",
         true,
         [](Node* parent, Node* child) {
             parent->addChild(child, 0, 42);
             parent->removeChildByTag(42, true);
         },
         {"grandchild:enter", "child:enter", "child:etdf", "grandchild:etdf", "child:etds", "grandchild:etds",
          "child:exit", "grandchild:exit", "child:cleanup", "grandchild:cleanup"}},
        {"removing from a parent that is not running only cleans up",
         false,
         [](Node* parent, Node* child) {
             // The child has not entered, so there is nothing to leave; cleanup still runs,
             // because timers and actions can exist on a node that is off the stage.
             parent->addChild(child);
             parent->removeChild(child, true);
         },
         {"child:cleanup", "grandchild:cleanup"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Journal journal;
        RefPtr<RecordingNode> parent = RecordingNode::create("root", &journal);
        if (row.isParentRunning) {
            // Replaces the idle parent made above with one that has entered.
            parent = makeRunningRoot(&journal);
        }
        RefPtr<RecordingNode> child = RecordingNode::create("child", &journal);
        // The grandchild is linked before the act, so the whole subtree enters or leaves in one
        // go.
        child->addChild(RecordingNode::create("grandchild", &journal));
        row.act(parent.get(), child.get());
        EXPECT_EQ(journal, row.expected);
        if (row.isParentRunning) {
            // Makes the root leave before it is destroyed at the end of the row.
            parent->onExit();
        }
    }
}

// The recorder writes "(no parent)" when the parent link is gone. The plain lines expected here
// therefore prove that the link is cut only after the exit moments have run.
TEST_F(NodeTest, ExitHandlersOfARemovedChildStillSeeTheParent) {
    Journal journal;
    RefPtr<RecordingNode> root = makeRunningRoot(&journal);
    RefPtr<RecordingNode> child = RecordingNode::create("child", &journal);
    root->addChild(child.get());
    // Drops the lines written by the add, so only the removal is compared.
    journal.clear();

    root->removeChild(child.get(), true);

    EXPECT_EQ(journal, (Journal{"child:etds", "child:exit", "child:cleanup"}));
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_FALSE(child->isRunning());
}

// A node that adds a sibling to its parent while it enters.
class SiblingAddingNode : public RecordingNode {
public:
    static SiblingAddingNode* create(Journal* journal, Node* sibling) {
        auto* node = new SiblingAddingNode(journal, sibling);
        node->autorelease();
        return node;
    }
    // The sibling is added before the node's own entering, while the parent is still in the middle
    // of entering its children.
    void onEnter() override {
        getParent()->addChild(m_sibling);
        RecordingNode::onEnter();
    }

private:
    SiblingAddingNode(Journal* journal, Node* sibling) : RecordingNode("adder", journal), m_sibling(sibling) {}
    Node* m_sibling; // not owned
};

TEST_F(NodeTest, AChildAddedWhileItsParentIsEnteringEntersExactlyOnce) {
    Journal journal;
    RefPtr<RecordingNode> root = RecordingNode::create("root", &journal);
    RefPtr<RecordingNode> late = RecordingNode::create("late", &journal);
    // The z of -1 sorts the adder ahead of the late node, so the late one lands in the part of the
    // child list that the entering walk has not reached yet.
    root->addChild(SiblingAddingNode::create(&journal, late.get()), -1);

    root->onEnter();
    root->onEnterTransitionDidFinish();

    // The late node gets both moments inside the add. The walk over the children must then skip
    // it, and so must the root's finished transition, or its lines would appear twice.
    EXPECT_EQ(journal, (Journal{"late:enter", "late:etdf", "adder:enter", "root:enter", "root:etdf", "adder:etdf"}));
    root->onExit();
}

// A recording node that runs a hook after it entered or after it left.
class HookNode : public RecordingNode {
public:
    static HookNode* create(const std::string& name, Journal* journal) {
        auto* node = new HookNode(name, journal);
        node->autorelease();
        return node;
    }
    // The hook runs last, when the node already counts as running, so a node removed from inside
    // the hook goes through a full exit.
    void onEnter() override {
        RecordingNode::onEnter();
        if (afterEnter) {
            afterEnter();
        }
    }
    // The hook runs after the node itself has left but while its parent may still be working
    // through the other children.
    void onExit() override {
        RecordingNode::onExit();
        if (afterExit) {
            afterExit();
        }
    }
    std::function<void()> afterEnter;
    std::function<void()> afterExit;

private:
    using RecordingNode::RecordingNode;
};

TEST_F(NodeTest, ChildrenRemovedWhileTheirSiblingsEnterOrLeaveGetEachMomentOnce) {
    struct Row {
        const char* name;
        bool isRootRunning;
        std::function<void(Node* root, HookNode* a, HookNode* b, HookNode* c)> arrange;
        std::function<void(Node* root)> act;
        Journal expected;
    };
    // In the first row the list shrinks from three to two while b enters, and a walk by plain
    // index would step over c. In the second, b is removed before the walk reaches it, so it
    // leaves through the removal and must not be told again.
    const std::vector<Row> rows = {
        {"a child that removes an earlier sibling while entering; the next still enters",
         false,
         [](Node* root, HookNode* a, HookNode* b, HookNode*) { b->afterEnter = [root, a] { root->removeChild(a, true); }; },
         [](Node* root) { root->onEnter(); },
         {"a:enter", "b:enter", "a:etds", "a:exit", "a:cleanup", "c:enter", "root:enter"}},
        {"a child that removes a later sibling while leaving",
         true,
         [](Node* root, HookNode* a, HookNode* b, HookNode*) { a->afterExit = [root, b] { root->removeChild(b, true); }; },
         [](Node* root) { root->onExit(); },
         {"root:exit(no parent)", "a:exit", "b:etds", "b:exit", "b:cleanup", "c:exit"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Journal journal;
        RefPtr<RecordingNode> root = RecordingNode::create("root", &journal);
        RefPtr<HookNode> a = HookNode::create("a", &journal);
        RefPtr<HookNode> b = HookNode::create("b", &journal);
        RefPtr<HookNode> c = HookNode::create("c", &journal);
        root->addChild(a.get());
        root->addChild(b.get());
        root->addChild(c.get());
        if (row.isRootRunning) {
            // The root enters before the hooks are set and the journal is cleared, so the row
            // records just the act.
            root->onEnter();
            root->onEnterTransitionDidFinish();
        }
        row.arrange(root.get(), a.get(), b.get(), c.get());
        journal.clear();
        row.act(root.get());
        EXPECT_EQ(journal, row.expected);
        // Hooks hold the root; drop them so nothing outlives the row.
        a->afterExit = nullptr;
        b->afterEnter = nullptr;
        // The first row leaves the root running, while the second has already made it exit.
        if (root->isRunning()) {
            root->onExit();
        }
    }
}

TEST_F(NodeTest, AChildThatRemovesItselfWhileEnteringInsideTheAddGetsNoFinishedTransition) {
    Journal journal;
    RefPtr<RecordingNode> root = makeRunningRoot(&journal);
    // No RefPtr holds this child. Once it removes itself, the autorelease pool's reference is what
    // keeps it alive for the checks below, so the pool must not drain in between.
    HookNode* child = HookNode::create("child", &journal);
    child->afterEnter = [child] { child->removeFromParent(); };

    root->addChild(child);

    // The add enters the child and would then report the finished transition. It has to notice
    // that the child left meanwhile, so no "child:etdf" line appears.
    EXPECT_EQ(journal, (Journal{"child:enter", "child:etds", "child:exit", "child:cleanup"}));
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(root->getChildrenCount(), 0u);
    root->onExit();
}

// The flag has to reach the child through the root, since the test calls nothing on the child
// itself.
TEST_F(NodeTest, IsRunningFollowsEnteringAndLeaving) {
    Journal journal;
    RefPtr<RecordingNode> root = RecordingNode::create("root", &journal);
    Node* child = Node::create();
    root->addChild(child);
    EXPECT_FALSE(child->isRunning());
    root->onEnter();
    EXPECT_TRUE(root->isRunning());
    EXPECT_TRUE(child->isRunning());
    root->onExit();
    EXPECT_FALSE(root->isRunning());
    EXPECT_FALSE(child->isRunning());
}

TEST_F(NodeTest, CleanupStopsTimersAndActionsOfTheWholeSubtreeButKeepsChildren) {
    RefPtr<Node> root = Node::create();
    Node* child = Node::create();
    root->addChild(child);
    root->onEnter();
    int fired = 0;
    int steps = 0;
    child->schedule("tick", [&fired](float) { ++fired; });
    child->runAction(CountingAction::create(&steps));

    // Called on the root, though the timer and the action belong to the child, so this tests the
    // walk down the subtree.
    root->cleanup();
    // Three frames are enough for a surviving timer or action to show up in the counters.
    tick(3);

    EXPECT_EQ(fired, 0);
    EXPECT_EQ(steps, 0);
    EXPECT_FALSE(child->isScheduled("tick"));
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(root->getChildrenCount(), 1u);
    root->onExit();
}

// Follows one timer and one action through waiting, running, leaving and coming back. Both are set
// up before the node has a parent, so they must be kept but held.
TEST_F(NodeTest, TimersAndActionsAreHeldUntilTheNodeRunsAndPausedWhenItLeaves) {
    Journal journal;
    RefPtr<RecordingNode> root = makeRunningRoot(&journal);
    RefPtr<Node> node = Node::create();
    int fired = 0;
    int steps = 0;
    node->schedule("tick", [&fired](float) { ++fired; });
    node->runAction(CountingAction::create(&steps));

    tick(3);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(steps, 0);

    root->addChild(node.get());
    tick(3);
    // The timer's first update only starts its clock; the action steps every frame.
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(steps, 3);

    // Without cleanup the timer and action are paused, not dropped, so the same ones carry on
    // after the node returns.
    node->removeFromParentAndCleanup(false);
    tick(3);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(steps, 3);

    root->addChild(node.get());
    tick(1);
    // One frame gives one more firing, 2 + 1 = 3. The timer's clock was already started, so no
    // frame is spent on starting it again.
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(steps, 4);
    root->onExit();
}

TEST_F(NodeTest, PausingANodeStopsOnlyItsOwnTimersAndActions) {
    Journal journal;
    RefPtr<RecordingNode> root = makeRunningRoot(&journal);
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    root->addChild(parent);
    int parentFired = 0;
    int childFired = 0;
    parent->schedule("tick", [&parentFired](float) { ++parentFired; });
    child->schedule("tick", [&childFired](float) { ++childFired; });
    // This frame only starts both timers' clocks, so from here on each running timer fires once a
    // frame.
    tick(1);

    parent->pauseSchedulerAndActions();
    tick(2);
    // Two frames pass: the paused parent stays at 0 while its child reaches 2, since pausing does
    // not go down the tree.
    EXPECT_EQ(parentFired, 0);
    EXPECT_EQ(childFired, 2);

    parent->resumeSchedulerAndActions();
    tick(1);
    // The frames spent paused are not made up for; the parent fires once for the single frame
    // after resuming.
    EXPECT_EQ(parentFired, 1);
    root->onExit();
}

TEST_F(NodeTest, ScheduleUpdateCallsTheVirtualUpdateEveryFrame) {
    Journal journal;
    RefPtr<RecordingNode> root = makeRunningRoot(&journal);
    root->scheduleUpdate();
    tick(2);
    // The recorder overrides update, so its lines show that the scheduler calls the override.
    EXPECT_EQ(journal, (Journal{"root:update", "root:update"}));
    root->unscheduleUpdate();
    tick(1);
    // The size still being 2 shows that the frame after unscheduling added no line.
    EXPECT_EQ(journal.size(), 2u);
    root->onExit();
}

// --- Child order --------------------------------------------------------------------

TEST_F(NodeTest, ChildListIsAlwaysTheDrawingOrder) {
    // One step of a row. A reorder names a child added by an earlier step, so names must be unique
    // within a row.
    struct Op {
        enum Kind { Add, Reorder } kind;
        const char* name;
        int z;
    };
    struct Row {
        const char* name;
        std::vector<Op> ops;
        std::vector<std::string> expected;
    };
    // Children sort by z, and equal z goes by arrival. In the last row a(-2), b(2), c(0), d(2),
    // e(-2) become a, e, c, b, d. A reorder counts as a new arrival, which is why a moves behind b
    // and c at the same z.
    const std::vector<Row> rows = {
        {"equal z keeps arrival order", {{Op::Add, "a", 0}, {Op::Add, "b", 0}, {Op::Add, "c", 0}}, {"a", "b", "c"}},
        {"lower z comes first whatever the arrival",
         {{Op::Add, "a", 5}, {Op::Add, "b", -1}, {Op::Add, "c", 0}, {Op::Add, "d", -1}},
         {"b", "d", "c", "a"}},
        {"reordering to the same z moves a child behind its equals",
         {{Op::Add, "a", 0}, {Op::Add, "b", 0}, {Op::Add, "c", 0}, {Op::Reorder, "a", 0}},
         {"b", "c", "a"}},
        {"reordering to a lower z moves a child before",
         {{Op::Add, "a", 1}, {Op::Add, "b", 1}, {Op::Add, "c", 1}, {Op::Reorder, "c", -3}},
         {"c", "a", "b"}},
        {"a later add with a middle z goes between",
         {{Op::Add, "a", -2}, {Op::Add, "b", 2}, {Op::Add, "c", 0}, {Op::Add, "d", 2}, {Op::Add, "e", -2}},
         {"a", "e", "c", "b", "d"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Journal journal;
        RefPtr<RecordingNode> parent = RecordingNode::create("parent", &journal);
        std::vector<RecordingNode*> made;
        for (const Op& op : row.ops) {
            if (op.kind == Op::Add) {
                made.push_back(RecordingNode::create(op.name, &journal));
                parent->addChild(made.back(), op.z);
            } else {
                for (RecordingNode* node : made) {
                    if (node->name() == op.name) {
                        parent->reorderChild(node, op.z);
                    }
                }
            }
        }
        std::vector<std::string> listed;
        for (Node* child : parent->getChildren()) {
            // The cast holds because each child in this test was made as a RecordingNode.
            listed.push_back(static_cast<RecordingNode*>(child)->name());
        }
        EXPECT_EQ(listed, row.expected);

        // Drawing visits exactly that order, the parent between negative and other z.
        parent->visit();
        std::vector<std::string> drawn;
        for (const std::string& line : journal) {
            drawn.push_back(line.substr(0, line.find(':')));
        }
        std::vector<std::string> expectedDrawing;
        bool isParentDrawn = false;
        for (Node* child : parent->getChildren()) {
            // The parent draws just before the first child whose z is 0 or more. For b(-1), d(-1),
            // c(0), a(5) that gives b, d, parent, c, a.
            if (child->getZOrder() >= 0 && !isParentDrawn) {
                expectedDrawing.push_back("parent");
                isParentDrawn = true;
            }
            expectedDrawing.push_back(static_cast<RecordingNode*>(child)->name());
        }
        // When each child has a negative z, or there are none, the parent draws last.
        if (!isParentDrawn) {
            expectedDrawing.push_back("parent");
        }
        EXPECT_EQ(drawn, expectedDrawing);
    }
}

TEST_F(NodeTest, InvisibleNodesDrawNothingOfTheirSubtree) {
    Journal journal;
    RefPtr<RecordingNode> parent = RecordingNode::create("parent", &journal);
    RecordingNode* hidden = RecordingNode::create("hidden", &journal);
    hidden->addChild(RecordingNode::create("inside", &journal));
    // Only this node is hidden. Its child keeps its own visible flag, and it is the skipped
    // subtree that leaves "inside" out of the journal.
    hidden->setVisible(false);
    parent->addChild(hidden);
    parent->addChild(RecordingNode::create("shown", &journal));
    parent->visit();
    EXPECT_EQ(journal, (Journal{"parent:draw", "shown:draw"}));
}

TEST_F(NodeTest, SetZOrderOnAChildReordersItInItsParent) {
    RefPtr<Node> parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    parent->addChild(a);
    parent->addChild(b);
    // The new z is set on the child, yet the parent's list must be sorted again at once: a goes
    // behind b, which stays at 0.
    a->setZOrder(3);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, a}));
    EXPECT_EQ(a->getZOrder(), 3);
}

// --- Bad calls --------------------------------------------------------------------

TEST_F(NodeTest, BadChildCallsLogAndChangeNothing) {
    struct Row {
        const char* name;
        std::function<void(Node* parent, Node* child, Node* stranger)> act;
    };
    // Each call breaks a rule of the tree: a child is not null, has one parent at most, and is not
    // its own ancestor. A loop would also make nodes own each other, and walks down the tree would
    // not end. Removing or reordering needs a child that is really in the list.
    const std::vector<Row> rows = {
        {"adding null", [](Node* parent, Node*, Node*) { parent->addChild(nullptr); }},
        {"adding null with z and tag", [](Node* parent, Node*, Node*) { parent->addChild(nullptr, 1, 2); }},
        {"adding a node that has a parent", [](Node* parent, Node* child, Node*) { parent->addChild(child); }},
        {"adding a node to another parent while it has one",
         [](Node*, Node* child, Node* stranger) { stranger->addChild(child); }},
        {"adding the parent to its own child", [](Node* parent, Node* child, Node*) { child->addChild(parent); }},
        {"adding a node to itself", [](Node*, Node*, Node* stranger) { stranger->addChild(stranger); }},
        {"removing a stranger", [](Node* parent, Node*, Node* stranger) { parent->removeChild(stranger, true); }},
        {"removing null", [](Node* parent, Node*, Node*) { parent->removeChild(nullptr, true); }},
        {"removing an unknown tag", [](Node* parent, Node*, Node*) { parent->removeChildByTag(99, true); }},
        {"reordering a stranger", [](Node* parent, Node*, Node* stranger) { parent->reorderChild(stranger, 4); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RefPtr<Node> parent = Node::create();
        RefPtr<Node> child = Node::create();
        RefPtr<Node> stranger = Node::create();
        // The tag is 7, so the row that removes tag 99 finds no match.
        parent->addChild(child.get(), 0, 7);
        // Capturing starts after the setup, so the count covers only the call under test.
        testing_support::LogCapture capture;

        row.act(parent.get(), child.get(), stranger.get());

        // A lower bound is enough, as the number of messages is not part of the rule.
        EXPECT_GE(capture.count(), 1u);
        // From here on the whole small tree is compared with its state before the call, on both
        // sides of each link.
        EXPECT_EQ(parent->getChildren(), std::vector<Node*>{child.get()});
        EXPECT_EQ(child->getParent(), parent.get());
        EXPECT_EQ(parent->getParent(), nullptr);
        EXPECT_EQ(stranger->getChildrenCount(), 0u);
        EXPECT_EQ(child->getChildrenCount(), 0u);
    }
}

TEST_F(NodeTest, ParentReleasesItsChildrenWhenRemovedOrDestroyed) {
    RefPtr<Node> child = Node::create();
    {
        RefPtr<Node> parent = Node::create();
        parent->addChild(child.get());
        EXPECT_EQ(child->getReferenceCount(), 3u); // ours, the pool's and the parent's
        // This drops the pool's reference to the parent as well as to the child. The parent is
        // then held by its RefPtr alone and is destroyed at the closing brace.
        engine::AutoreleasePool::getInstance().drain();
        EXPECT_EQ(child->getReferenceCount(), 2u);
    }
    engine::AutoreleasePool::getInstance().drain();
    EXPECT_EQ(child->getReferenceCount(), 1u);
    // The child outlives its parent, so the dying parent must clear the link or it would point at
    // freed memory.
    EXPECT_EQ(child->getParent(), nullptr);
}

// --- Tags and user objects ------------------------------------------------------------

TEST_F(NodeTest, IntegerTagIsMirroredAsAStringTag) {
    struct Row {
        const char* name;
        std::vector<int> tags;
        std::vector<std::string> expectedStringTags;
    };
    // The value -1 means no tag and has no string form. The hexadecimal row is 4208917214 without
    // a sign; as a 32-bit int it is 4208917214 - 4294967296, which is -86050082.
    const std::vector<Row> rows = {
        {"a new node has no tag", {}, {}},
        {"setting 12 adds \"12\"", {12}, {"12"}},
        {"changing 3 to 4 swaps the string tags", {3, 4}, {"4"}},
        {"setting -1 removes the previous one and adds nothing", {3, 4, -1}, {}},
        {"a negative signed tag keeps its sign", {static_cast<int>(0xFADEFADEu)}, {"-86050082"}},
        {"setting the same tag twice keeps one", {8, 8}, {"8"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RefPtr<Node> node = Node::create();
        // Applied one after another, so each new number has to take away the string left by the
        // one before.
        for (int tag : row.tags) {
            node->setTag(tag);
        }
        EXPECT_EQ(node->getTagStrs(), row.expectedStringTags);
    }
}

TEST_F(NodeTest, TagAddedByAddChildIsMirroredToo) {
    RefPtr<Node> parent = Node::create();
    Node* child = Node::create();
    // The third argument goes through the same mirroring as setTag, so the child is found both by
    // number and by string.
    parent->addChild(child, 0, 5);
    EXPECT_TRUE(child->hasTagStr("5"));
    EXPECT_EQ(parent->getChildByTag(5), child);
}

// A string tag is a keyed user object whose key is "@@TAG:" followed by the tag. Tag queries must
// therefore see only keys with that prefix, and clearing tags must leave other keys in place.
TEST_F(NodeTest, StringTagsAreKeptInsideTheKeyedUserObjects) {
    RefPtr<Node> node = Node::create();
    RefPtr<engine::Ref> command = Node::create();
    node->setUserObject("#onClick", command.get());
    node->addTagStr("#touchable#");
    // "#touchable#" is already there and must not be listed twice, while "Case" and "case" differ
    // and are both kept.
    node->addTagStr(std::vector<std::string>{"with space", "", "Case", "case", "#touchable#"});

    EXPECT_TRUE(node->hasTagStr("with space"));
    EXPECT_TRUE(node->hasTagStr(""));
    EXPECT_FALSE(node->hasTagStr("CASE"));
    // Only whole tags count, and only keys that are tags.
    EXPECT_FALSE(node->hasTagStr("with"));
    EXPECT_FALSE(node->hasTagStr("with space "));
    EXPECT_FALSE(node->hasTagStr("onClick"));
    EXPECT_FALSE(node->hasTagStr("#onClick"));
    // This key differs from a tag key only in the last letter before the colon, so it tells
    // whether the whole prefix is compared.
    node->setUserObject("@@TAX:long enough to leave the short buffer", command.get());
    EXPECT_FALSE(node->hasTagStr("long enough to leave the short buffer"));
    node->addTagStr("a tag long enough to leave the short buffer");
    EXPECT_TRUE(node->hasTagStr("a tag long enough to leave the short buffer"));
    // Setting null takes the key away, so it is missing from the key list checked at the end.
    node->setUserObject("@@TAX:long enough to leave the short buffer", nullptr);
    node->removeTagStr("a tag long enough to leave the short buffer");
    EXPECT_NE(node->getUserObject("@@TAG:#touchable#"), nullptr);
    // Tags come back in the order they were first added; the repeated one keeps its first place.
    EXPECT_EQ(node->getTagStrs(), (std::vector<std::string>{"#touchable#", "with space", "", "Case", "case"}));

    node->removeTagStr("Case");
    node->removeTagStr("never there");
    EXPECT_EQ(node->getTagStrs(), (std::vector<std::string>{"#touchable#", "with space", "", "case"}));

    node->clearTagStrs();
    EXPECT_TRUE(node->getTagStrs().empty());
    // The object under a key that is not a tag survives the clearing.
    EXPECT_EQ(node->getUserObject("#onClick"), command.get());
    EXPECT_EQ(node->getUserObjectKeys(), std::vector<std::string>{"#onClick"});
}

TEST_F(NodeTest, KeyedUserObjectsAreRetainedReplacedAndReleased) {
    RefPtr<engine::Ref> first = Node::create();
    RefPtr<engine::Ref> second = Node::create();
    // Drops the pool's references, so both objects start at a count of 1 and each later change
    // comes from the node.
    engine::AutoreleasePool::getInstance().drain();
    {
        RefPtr<Node> node = Node::create();
        node->setUserObject("key", first.get());
        EXPECT_EQ(first->getReferenceCount(), 2u);

        node->setUserObject("key", second.get());
        // Replacing the object under a key releases the old one at once, without waiting for the
        // node to go.
        EXPECT_EQ(first->getReferenceCount(), 1u);
        EXPECT_EQ(second->getReferenceCount(), 2u);
        EXPECT_EQ(node->getUserObject("key"), second.get());

        node->setUserObject("other", first.get());
        // Null both removes the entry and releases its object.
        node->setUserObject("other", nullptr);
        EXPECT_EQ(node->getUserObject("other"), nullptr);
        EXPECT_EQ(first->getReferenceCount(), 1u);
        EXPECT_EQ(node->getUserObject("missing"), nullptr);

        // The form without a key retains its object too, which gives the node's destruction
        // something to release for each object.
        node->setUserObject(first.get());
        EXPECT_EQ(first->getReferenceCount(), 2u);
    }
    // The node was created after the first drain, so the pool still holds it when the block ends.
    // This drain destroys it, and only then do the counts fall to 1.
    engine::AutoreleasePool::getInstance().drain();
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(second->getReferenceCount(), 1u);
}

// --- Transforms -----------------------------------------------------------------------

struct Pose {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    engine::Size size;
    // When set, the box origin and not the anchor is placed at the position; turning and scaling
    // still pivot on the anchor.
    bool isAnchorIgnored;
    float scaleX, scaleY;
    // Angles are in degrees, and positive ones turn clockwise.
    float rotationX, rotationY;
    float skewX, skewY;
};

// Hands the pose to the node through its setters, so the node and referenceToParent work from the
// same numbers.
void applyPose(Node* node, const Pose& pose) {
    node->setContentSize(pose.size);
    node->setAnchorPoint(pose.anchor);
    node->ignoreAnchorPointForPosition(pose.isAnchorIgnored);
    node->setPosition(pose.position);
    node->setScaleX(pose.scaleX);
    node->setScaleY(pose.scaleY);
    node->setRotationX(pose.rotationX);
    node->setRotationY(pose.rotationY);
    node->setSkewX(pose.skewX);
    node->setSkewY(pose.skewY);
}

// The slow reference, step by step: off the anchor, scale, skew, turn each
// axis clockwise, then to the position.
Vec2 referenceToParent(const Pose& pose, const Vec2& p) {
    // The reference works in doubles, so its rounding is tiny beside the tolerances of the float
    // transforms it is compared with.
    const double toRadians = 3.14159265358979323846 / 180.0;
    const double ax = pose.size.width * pose.anchor.x;
    const double ay = pose.size.height * pose.anchor.y;
    double x = (p.x - ax) * pose.scaleX;
    double y = (p.y - ay) * pose.scaleY;
    // Both skews start from the unskewed x and y. Using skewedX in the second line would apply one
    // skew on top of the other and give another result.
    const double skewedX = x + std::tan(pose.skewX * toRadians) * y;
    const double skewedY = y + std::tan(pose.skewY * toRadians) * x;
    // The x axis turns clockwise by rotation Y, the y axis by rotation X.
    const double ry = pose.rotationY * toRadians;
    const double rx = pose.rotationX * toRadians;
    // With both rotations at 90, the point (10, 0) goes to x = 10 * cos 90 = 0 and y = -10 * sin
    // 90 = -10, a clockwise turn.
    const double turnedX = skewedX * std::cos(ry) + skewedY * std::sin(rx);
    const double turnedY = -skewedX * std::sin(ry) + skewedY * std::cos(rx);
    double originX = pose.position.x;
    double originY = pose.position.y;
    // Adds back the offset taken off at the start. For a 100 by 50 box with a centred anchor this
    // is (50, 25), so an unscaled, unturned box has its origin exactly at the position.
    if (pose.isAnchorIgnored) {
        originX += ax;
        originY += ay;
    }
    return Vec2(static_cast<float>(originX + turnedX), static_cast<float>(originY + turnedY));
}

// The table is built once, on the first call, and shared by the reference, world and bounding box
// tests. The world test nests neighbouring entries, so their order decides which combinations it
// covers. A pose with a zero scale would have no inverse and would break the checks that convert
// back.
const std::vector<Pose>& poses() {
    static const std::vector<Pose> gs_poses = {
        {"identity", {0, 0}, {0, 0}, {100, 50}, false, 1, 1, 0, 0, 0, 0},
        {"moved, centred anchor", {30, -20}, {0.5f, 0.5f}, {100, 50}, false, 1, 1, 0, 0, 0, 0},
        {"anchor ignored", {30, -20}, {0.5f, 0.5f}, {100, 50}, true, 1, 1, 0, 0, 0, 0},
        {"anchor ignored and rotated", {30, -20}, {0.25f, 0.75f}, {80, 40}, true, 1.5f, 0.5f, 30, 30, 0, 0},
        {"rotated clockwise 90", {10, 10}, {0, 0}, {10, 10}, false, 1, 1, 90, 90, 0, 0},
        {"negative scale mirrors", {5, 5}, {0.5f, 0.5f}, {40, 20}, false, -1, 0.5f, 0, 0, 0, 0},
        {"both scales negative and turned", {5, 5}, {1, 0}, {40, 20}, false, -2, -0.5f, -45, -45, 0, 0},
        {"rotation X and Y differ", {0, 0}, {0.5f, 0.5f}, {60, 60}, false, 1, 1, 20, -35, 0, 0},
        {"skewed", {12, 3}, {0.5f, 0}, {30, 30}, false, 1, 1, 0, 0, 25, -10},
        {"everything at once", {-7, 44}, {0.3f, 0.6f}, {33, 21}, true, 1.2f, -0.8f, 17, 63, 12, 5},
    };
    return gs_poses;
}

TEST_F(NodeTest, NodeToParentMatchesTheStepByStepReferenceOverAGrid) {
    const float tolerance = 1e-3f;
    for (const Pose& pose : poses()) {
        SCOPED_TRACE(pose.name);
        RefPtr<Node> node = Node::create();
        applyPose(node.get(), pose);
        const engine::AffineTransform toParent = node->nodeToParentTransform();
        const engine::AffineTransform toNode = node->parentToNodeTransform();
        // The steps of 12.5 and 7.5 are exact in binary, so the loops hit both ends: 9 by 9 points
        // for each pose.
        for (float x = -50.f; x <= 50.f; x += 12.5f) {
            for (float y = -30.f; y <= 30.f; y += 7.5f) {
                const Vec2 p(x, y);
                const Vec2 expected = referenceToParent(pose, p);
                const Vec2 actual = toParent.apply(p);
                EXPECT_NEAR(actual.x, expected.x, tolerance) << "at " << x << ", " << y;
                EXPECT_NEAR(actual.y, expected.y, tolerance) << "at " << x << ", " << y;
                // Starts from the node's own result, so this checks that its two transforms undo
                // each other.
                const Vec2 back = toNode.apply(actual);
                EXPECT_NEAR(back.x, x, tolerance);
                EXPECT_NEAR(back.y, y, tolerance);
            }
        }
    }
}

TEST_F(NodeTest, TransformsGiveTheHandComputedPlaces) {
    struct Row {
        const char* name;
        std::function<void(Node*)> pose;
        Vec2 point;
        Vec2 expected;
    };
    // The rotation rows turn about an anchor at the origin, and with only one of the two angles
    // set, just one axis moves. That is why (0, 10) stays put under rotation Y but goes to (10, 0)
    // under rotation X.
    const std::vector<Row> rows = {
        {"positive rotation is clockwise",
         [](Node* n) { n->setRotation(90); }, {10, 0}, {0, -10}},
        {"rotation Y alone turns only the x axis",
         [](Node* n) { n->setRotationY(90); }, {0, 10}, {0, 10}},
        {"rotation X alone turns only the y axis",
         [](Node* n) { n->setRotationX(90); }, {0, 10}, {10, 0}},
        {"scale pivots around the anchor",
         [](Node* n) {
             n->setContentSize({10, 10});
             n->setAnchorPoint({0.5f, 0.5f});
             n->setPosition(100, 100);
             // The point lies (5, 5) from the anchor, doubled to (10, 10), so it lands at 100 + 10
             // = 110 on both axes.
             n->setScale(2);
         },
         {10, 10}, {110, 110}},
        {"an ignored anchor puts the box origin at the position",
         [](Node* n) {
             n->setContentSize({10, 20});
             n->setAnchorPoint({0.5f, 0.5f});
             n->ignoreAnchorPointForPosition(true);
             // The anchor offset (5, 10) is taken off and added back, so the box origin ends at
             // (100, 100).
             n->setPosition(100, 100);
         },
         {0, 0}, {100, 100}},
        {"an ignored anchor still pivots scaling around the anchor",
         [](Node* n) {
             n->setContentSize({10, 20});
             n->setAnchorPoint({0.5f, 0.5f});
             n->ignoreAnchorPointForPosition(true);
             n->setPosition(100, 100);
             // The anchor sits at (105, 110). The origin is (-5, -10) from it, doubled to (-10,
             // -20), which gives (95, 90).
             n->setScale(2);
         },
         {0, 0}, {95, 90}},
        {"skew X of 45 degrees shifts x by y",
         [](Node* n) { n->setSkewX(45); }, {0, 10}, {10, 10}},
        {"negative x scale mirrors around the anchor",
         [](Node* n) {
             n->setContentSize({10, 10});
             n->setAnchorPoint({0.5f, 0});
             n->setPosition(50, 0);
             // The anchor is 5 from the left edge, so the origin at -5 flips to +5 and lands at 50
             // + 5 = 55.
             n->setScaleX(-1);
         },
         {0, 0}, {55, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RefPtr<Node> node = Node::create();
        row.pose(node.get());
        const Vec2 actual = node->nodeToParentTransform().apply(row.point);
        EXPECT_NEAR(actual.x, row.expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, row.expected.y, 1e-4f);
    }
}

// Nests three neighbouring poses at a time, so the ten poses give eight chains, and compares the
// leaf's world point with the reference applied three times.
TEST_F(NodeTest, WorldConversionsComposeEveryAncestorThroughGetParent) {
    const std::vector<Pose>& all = poses();
    // Twice the single node tolerance, because float rounding adds up over three levels.
    const float tolerance = 2e-3f;
    // Written as i + 2 < size so that the unsigned size is not subtracted from.
    for (std::size_t i = 0; i + 2 < all.size(); ++i) {
        const Pose& outer = all[i];
        const Pose& middle = all[i + 1];
        const Pose& inner = all[i + 2];
        SCOPED_TRACE(std::string(outer.name) + " / " + middle.name + " / " + inner.name);
        RefPtr<Node> root = Node::create();
        Node* mid = Node::create();
        Node* leaf = Node::create();
        applyPose(root.get(), outer);
        applyPose(mid, middle);
        applyPose(leaf, inner);
        root->addChild(mid);
        mid->addChild(leaf);
        for (float x = -20.f; x <= 20.f; x += 10.f) {
            for (float y = -20.f; y <= 20.f; y += 10.f) {
                const Vec2 p(x, y);
                // The innermost pose goes first, since each step leads from a node's space into
                // its parent's. The root has no parent, so the last result is in world space.
                const Vec2 expected = referenceToParent(outer, referenceToParent(middle, referenceToParent(inner, p)));
                const Vec2 world = leaf->convertToWorldSpace(p);
                EXPECT_NEAR(world.x, expected.x, tolerance);
                EXPECT_NEAR(world.y, expected.y, tolerance);
                const Vec2 back = leaf->convertToNodeSpace(world);
                EXPECT_NEAR(back.x, x, tolerance);
                EXPECT_NEAR(back.y, y, tolerance);
            }
        }
    }
}

// The anchor is at (20, 10) inside the box and sits on the position (100, 100). That world point
// is therefore (0, 0) in the forms relative to the anchor, but (20, 10) from the box origin.
TEST_F(NodeTest, ConversionsAreRelativeToTheAnchorInTheARForms) {
    RefPtr<Node> node = Node::create();
    node->setContentSize({40, 20});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(100, 100);
    EXPECT_TRUE(node->convertToNodeSpaceAR({100, 100}).fuzzyEquals({0, 0}, 1e-4f));
    EXPECT_TRUE(node->convertToWorldSpaceAR({0, 0}).fuzzyEquals({100, 100}, 1e-4f));
    EXPECT_TRUE(node->convertToNodeSpace({100, 100}).fuzzyEquals({20, 10}, 1e-4f));
}

TEST_F(NodeTest, TouchesAreConvertedFromTheirGLLocation) {
    RefPtr<Node> node = Node::create();
    node->setPosition(10, 20);
    node->setScale(2.f);
    RefPtr<engine::Touch> touch = engine::Touch::create();
    touch->begin(1, {0, 0}, {30, 40});
    // The second point given to begin is the one that counts: (30 - 10) / 2 = 10 and (40 - 20) / 2
    // = 10.
    EXPECT_TRUE(node->convertTouchToNodeSpace(touch.get()).fuzzyEquals({10, 10}, 1e-4f));
    testing_support::LogCapture capture;
    // A null touch is reported in the log and answered with the zero point.
    EXPECT_EQ(node->convertTouchToNodeSpace(nullptr), Vec2::zero());
    EXPECT_GE(capture.count(), 1u);
}

TEST_F(NodeTest, BoundingBoxIsTheBoxAroundTheTransformedContent) {
    for (const Pose& pose : poses()) {
        SCOPED_TRACE(pose.name);
        RefPtr<Node> node = Node::create();
        applyPose(node.get(), pose);
        // A turn or a mirror changes which corner is outermost, so all four are needed. The 10 by
        // 10 box turned by 90 at (10, 10) has corners (10, 10), (10, 0), (20, 10) and (20, 0), so
        // it spans x from 10 to 20 and y from 0 to 10.
        const Vec2 corners[4] = {referenceToParent(pose, {0, 0}), referenceToParent(pose, {pose.size.width, 0}),
                                 referenceToParent(pose, {0, pose.size.height}),
                                 referenceToParent(pose, {pose.size.width, pose.size.height})};
        // Starts from a real corner, not from zero, so a box that lies away from the origin is not
        // stretched to include it.
        float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
        for (const Vec2& c : corners) {
            minX = std::min(minX, c.x);
            maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y);
            maxY = std::max(maxY, c.y);
        }
        const engine::Rect box = node->boundingBox();
        EXPECT_NEAR(box.getMinX(), minX, 1e-3f);
        EXPECT_NEAR(box.getMaxX(), maxX, 1e-3f);
        EXPECT_NEAR(box.getMinY(), minY, 1e-3f);
        EXPECT_NEAR(box.getMaxY(), maxY, 1e-3f);
    }
}

// --- Clipping and the parent walk ---------------------------------------------------------

class ClippingNode : public Node {
public:
    static ClippingNode* create() {
        auto* node = new ClippingNode();
        node->autorelease();
        return node;
    }
    // Makes the node's content box count as a clipping area for itself and the nodes below it.
    [[nodiscard]] bool hasClippingArea() const override { return true; }
};

// A node that can hide its parent from every upward walk.
class ParentHidingNode : public Node {
public:
    static ParentHidingNode* create() {
        auto* node = new ParentHidingNode();
        node->autorelease();
        return node;
    }
    // Only the answer to the walk changes; the node stays in its real parent's child list, and the
    // parent still owns it.
    [[nodiscard]] Node* getParent() const override { return m_isParentHidden ? nullptr : Node::getParent(); }
    void hideParent(bool isHidden) { m_isParentHidden = isHidden; }

private:
    bool m_isParentHidden = false;
};

// Points are given in the space of the node that is asked, so the check has to convert them on the
// way up to each clipping ancestor.
TEST_F(NodeTest, CheckClippedAsksEveryAncestorThatClips) {
    // clip (100 x 100 at 0,0) > plain holder moved by (50, 0) > leaf.
    RefPtr<ClippingNode> clip = ClippingNode::create();
    clip->setContentSize({100, 100});
    Node* holder = Node::create();
    holder->setPosition(50, 0);
    Node* leaf = Node::create();
    leaf->setContentSize({10, 10});
    clip->addChild(holder);
    holder->addChild(leaf);

    struct Row {
        const char* name;
        const Node* node;
        Vec2 point;
        bool isClipped;
    };
    // The holder adds 50 to x. The leaf's (50, 50) becomes (100, 50), on the edge and inside; (51,
    // 50) becomes (101, 50), outside; the holder's (-60, 10) becomes (-10, 10), left of the area.
    // The last two rows ask the clipping node itself, whose own area counts as well.
    const std::vector<Row> rows = {
        {"inside the clip through the holder", leaf, {10, 10}, false},
        {"right edge of the clip counts as inside", leaf, {50, 50}, false},
        {"beyond the clip's right edge", leaf, {51, 50}, true},
        {"left of the clip in the holder's space", holder, {-60, 10}, true},
        {"the clipping node itself, outside", clip.get(), {-1, 0}, true},
        {"the clipping node itself, inside", clip.get(), {0, 100}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.node->checkClipped(row.point), row.isClipped);
    }
    RefPtr<Node> plain = Node::create();
    // With no clipping node on the way up, even a far point is not clipped.
    EXPECT_FALSE(plain->checkClipped({-1000, -1000}));
}

// Conversions and clipping must climb through the virtual getParent and not through a stored link,
// so an override can cut a node off from its ancestors.
TEST_F(NodeTest, AHiddenParentStopsTransformsAndClippingAtTheNode) {
    RefPtr<ClippingNode> clip = ClippingNode::create();
    clip->setContentSize({10, 10});
    clip->setPosition(100, 100);
    ParentHidingNode* node = ParentHidingNode::create();
    node->setPosition(5, 5);
    clip->addChild(node);

    // The point (20, 20) becomes (25, 25) in the clipping parent, beyond its 10 by 10 area.
    EXPECT_TRUE(node->checkClipped({20, 20}));
    EXPECT_TRUE(node->convertToWorldSpace({0, 0}).fuzzyEquals({105, 105}, 1e-4f));

    node->hideParent(true);
    // With the parent hidden the walk ends at the node: nothing clips, and its origin maps to its
    // own position (5, 5) instead of (105, 105).
    EXPECT_FALSE(node->checkClipped({20, 20}));
    EXPECT_TRUE(node->convertToWorldSpace({0, 0}).fuzzyEquals({5, 5}, 1e-4f));
}

} // namespace

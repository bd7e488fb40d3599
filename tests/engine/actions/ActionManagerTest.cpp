/*
 * Steps the director's action manager by hand and checks which actions run, in what order, and how
 * long their nodes stay alive. Each test puts nodes on stage, gives them actions and calls
 * advance, which calls update on the manager with a chosen time step. An action's first step
 * applies progress 0 whatever its length, so many tests open with a step of 0 seconds to get it
 * out of the way. The later tests change the manager from inside call-backs, while its own update
 * is still going on. The last one does this at random over many frames and then checks that every
 * node was destroyed.
 */
#include "engine/actions/ActionManager.h"

#include "ActionTestSupport.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "support/LogCapture.h"

#include <cstdint>
#include <memory>
#include <random>

#include <string>
#include <vector>

namespace {

using namespace engine;
using actions_test::ActionFixture;
using actions_test::Recorder;
using actions_test::WatchedNode;
using Events = std::vector<std::string>;

// An action that runs code when it is stopped (as a frame animation restores
// its frame, or a driver tells its owner).
class StopHookAction : public ActionInterval {
public:
    // The new action is handed to the autorelease pool, so a caller that keeps it past the next
    // drain must hold a reference or have run it on a node.
    [[nodiscard]] static StopHookAction* create(float duration, std::function<void()> onStop) {
        auto* action = new StopHookAction();
        action->setDuration(duration);
        action->m_onStop = std::move(onStop);
        action->autorelease();
        return action;
    }
    // The copy gets its own std::function, but captures made by reference still point at the same
    // variables, so both hooks change the same state.
    [[nodiscard]] StopHookAction* clone() const override { return create(getDuration(), m_onStop); }
    // The base class stops first, so the hook sees an action that is already stopped. The hook may
    // call back into the manager, which then has a removal under way.
    void stop() override {
        ActionInterval::stop();
        if (m_onStop) {
            m_onStop();
        }
    }

private:
    std::function<void()> m_onStop;
};

class ActionManagerTest : public ActionFixture {};

// The quarter step moves the node to 25. The four paused updates add up to a full second, enough
// to finish the move, yet the next step after resuming gives 50: paused time is not made up.
TEST_F(ActionManagerTest, APausedTargetTakesNoStepsAndGoesOnWhereItWasWhenResumed) {
    auto* node = makeRunningNode();
    node->runAction(MoveBy::create(1.f, Vec2(100.f, 0.f)));
    advance(1, 0.f);
    advance(1, 0.25f);
    manager().pauseTarget(node);
    EXPECT_TRUE(manager().isTargetPaused(node));
    advance(4, 0.25f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 25.f);
    manager().resumeTarget(node);
    advance(1, 0.25f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 50.f);
}

TEST_F(ActionManagerTest, ActionsOfANodeOffStageWaitUntilItEnters) {
    // This node is not known to the fixture, so the RefPtr keeps it alive and the test itself must
    // pair each onEnter with an onExit.
    RefPtr<Node> node(Node::create());
    node->runAction(MoveBy::create(1.f, Vec2(100.f, 0.f)));
    advance(3, 0.25f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 0.f);
    node->onEnter();
    // The 0.75 s spent off stage did not use up the first step, so this 0.25 s update still
    // applies progress 0 and only the one after it moves the node to 25.
    advance(1, 0.25f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 0.f) << "its first step applies progress 0";
    advance(1, 0.25f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 25.f);
    node->onExit();
    advance(2, 0.25f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 25.f) << "leaving pauses it";
    node->onEnter();
    advance(1, 0.25f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 50.f);
    node->onExit();
}

// Stepping goes target by target, not in the overall order of the runAction calls: "second b" was
// run after "first a" but steps before it, because its node already had a place ahead of the
// other.
TEST_F(ActionManagerTest, TargetsAndTheirActionsAreSteppedInTheOrderTheyWereRun) {
    auto* first = makeRunningNode();
    auto* second = makeRunningNode();
    Recorder recorder;
    second->runAction(recorder.record("second a"));
    first->runAction(recorder.record("first a"));
    second->runAction(recorder.record("second b"));
    advance(1);
    EXPECT_EQ(recorder.events, (Events{"second a", "second b", "first a"}));
}

TEST_F(ActionManagerTest, AnActionRunDuringAnUpdateTakesItsFirstStepInTheNextOne) {
    auto* early = makeRunningNode();
    auto* late = makeRunningNode();
    Recorder recorder;
    // The long delay gives this node its place ahead of the other and keeps that place occupied
    // through both updates.
    late->runAction(DelayTime::create(10.f));
    early->runAction(CallFunc::create([&] {
        recorder.events.push_back("early");
        // The node's only action is the one now running, so this adds to the list being stepped,
        // while the next line adds to a target already passed and the last adds a target behind
        // both. None of the three may run before the next update.
        early->runAction(recorder.record("early again"));
        late->runAction(recorder.record("late"));
        Node* fresh = makeRunningNode();
        fresh->runAction(recorder.record("fresh"));
    }));
    advance(1);
    EXPECT_EQ(recorder.events, (Events{"early"}));
    advance(1);
    EXPECT_EQ(recorder.events, (Events{"early", "late", "early again", "fresh"})) << "targets in the order of their first action";
}

// Two actions share tag 7. The one run first goes and the later one stays, so the half-second step
// moves the node by (0, 5) and nothing along x.
TEST_F(ActionManagerTest, RemovalByTagTakesTheFirstMatchOnly) {
    auto* node = makeRunningNode();
    Action* right = node->runAction(MoveBy::create(1.f, Vec2(10.f, 0.f)));
    Action* up = node->runAction(MoveBy::create(1.f, Vec2(0.f, 10.f)));
    Action* other = node->runAction(DelayTime::create(1.f));
    right->setTag(7);
    up->setTag(7);
    other->setTag(8);
    advance(1, 0.f);
    manager().removeActionByTag(7, node);
    EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(node), 2u);
    EXPECT_EQ(manager().getActionByTag(7, node), up);
    EXPECT_EQ(manager().getActionByTag(8, node), other);
    advance(1, 0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(0.f, 5.f)) << "the removed action took no further step";
}

// Removal neither finishes nor undoes a move. After half a second the node is at (50, 50); with
// the x move gone, another 0.25 s adds only 25 to y, and after the second removal the position
// stands still.
TEST_F(ActionManagerTest, RemovingActionsLeavesTheNodeWhereItIs) {
    auto* node = makeRunningNode();
    Action* move = node->runAction(MoveBy::create(1.f, Vec2(100.f, 0.f)));
    node->runAction(MoveBy::create(1.f, Vec2(0.f, 100.f)));
    advance(1, 0.f);
    advance(1, 0.5f);
    manager().removeAction(move);
    advance(1, 0.25f);
    EXPECT_EQ(node->getPosition(), Vec2(50.f, 75.f));
    manager().removeAllActionsFromTarget(node);
    advance(2, 0.25f);
    EXPECT_EQ(node->getPosition(), Vec2(50.f, 75.f));
    EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(node), 0u);
}

TEST_F(ActionManagerTest, KeepsANodeAliveWhileItHasActionsAndReleasesItAfter) {
    bool isDestroyed = false;
    auto* node = WatchedNode::create(&isDestroyed);
    // Entering the stage directly, not through makeRunningNode, matters here: the fixture would
    // hold a reference and the node could not be destroyed during the test.
    node->onEnter();
    node->runAction(MoveBy::create(0.5f, Vec2(1.f, 0.f)));
    node->runAction(MoveBy::create(1.f, Vec2(1.f, 0.f)));
    // Draining drops the reference left over from create, so from here on the node lives only
    // through the manager. The 0.5 s move ends first and must not release it; the 1 s move, ending
    // on the last step, must.
    AutoreleasePool::getInstance().drain();
    EXPECT_FALSE(isDestroyed);
    advance(1, 0.f);
    advance(1, 0.5f);
    EXPECT_FALSE(isDestroyed) << "one action is still running";
    advance(1, 0.5f);
    EXPECT_TRUE(isDestroyed);
}

TEST_F(ActionManagerTest, ANodeRemovedWithoutCleanupStaysAliveUntilItsActionsAreStopped) {
    auto* parent = makeRunningNode();
    bool isDestroyed = false;
    auto* child = WatchedNode::create(&isDestroyed);
    parent->addChild(child);
    child->runAction(RepeatForever::create(MoveBy::create(1.f, Vec2(1.f, 0.f))));
    AutoreleasePool::getInstance().drain();
    // Passing false skips the cleanup that would stop the child's actions. The parent lets go, but
    // the endless action still holds the node, so only clearing the manager can end it.
    parent->removeChild(child, false);
    advance(3);
    EXPECT_FALSE(isDestroyed);
    manager().removeAllActions();
    EXPECT_TRUE(isDestroyed);
}

TEST_F(ActionManagerTest, ACallBackCanStillUseItsNodeAfterStoppingTheActionsThatHeldIt) {
    bool isDestroyed = false;
    bool wasAliveAfterStopping = false;
    auto* node = WatchedNode::create(&isDestroyed);
    node->onEnter();
    // By the time this runs the pool has been drained, so the actions are the node's last hold.
    // Stopping them and then touching the node works only if the manager keeps its target until
    // the step is over.
    node->runAction(CallFuncN::create([&](Node* n) {
        n->stopAllActions();
        n->setVisible(false);
        wasAliveAfterStopping = !isDestroyed;
    }));
    AutoreleasePool::getInstance().drain();
    advance(1);
    EXPECT_TRUE(wasAliveAfterStopping) << "the node lives until the step ends";
    EXPECT_TRUE(isDestroyed);
}

TEST_F(ActionManagerTest, ACallBackCanStopTheActionsOfOtherNodesStillToBeStepped) {
    auto* first = makeRunningNode();
    auto* second = makeRunningNode();
    Recorder recorder;
    // This node got its first action first, so its call-back runs while its own second action and
    // the other node's action are both still due in the same update. Neither may run, then or in
    // the second update.
    first->runAction(CallFunc::create([&] {
        recorder.events.push_back("first");
        second->stopAllActions();
        manager().removeAllActionsFromTarget(first);
    }));
    first->runAction(recorder.record("first's second action"));
    second->runAction(recorder.record("second"));
    advance(2);
    EXPECT_EQ(recorder.events, (Events{"first"}));
}

TEST_F(ActionManagerTest, ACallBackCanDestroyTheActionsOfTheNextTargetsWhileTheyAreBeingLoadedAhead) {
    // The manager reads the actions of the targets after the one it steps;
    // those destroyed by a call-back must not be read again.
    constexpr int kOthers = 40;
    auto* first = makeRunningNode();
    std::vector<Node*> others;  // not owned; kept by the fixture's scene
    for (int i = 0; i < kOthers; ++i) {
        others.push_back(makeRunningNode());
    }
    // The delay takes its progress 0 step in the first update and ends in the second, so the stop
    // reaches the other nodes after their own first step but before the one that would move them.
    first->runAction(Sequence::create({DelayTime::create(actions_test::kFrame), CallFunc::create([&] {
                                           for (Node* other : others) {
                                               other->stopAllActions();
                                           }
                                       })}));
    for (Node* other : others) {
        other->runAction(RepeatForever::create(
            Sequence::create({EaseInOut::create(MoveBy::create(1.f, Vec2(1.f, 0.f)), 2.f), DelayTime::create(1.f)})));
    }
    // Without this drain the pool would keep the actions alive, and stopping them would not free
    // them in the middle of the update.
    AutoreleasePool::getInstance().drain();
    advance(4);
    for (Node* other : others) {
        EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(other->getPosition(), Vec2(0.f, 0.f)) << "stopped before its first step that moves";
    }
}

// The first hook calls stopAllActions from within stopAllActions. Each hook must still run exactly
// once, giving 2; a higher count would mean an action was stopped again during its own stop.
TEST_F(ActionManagerTest, StopCodeThatRemovesMoreActionsOfTheSameNodeIsSafe) {
    auto* node = makeRunningNode();
    int stops = 0;
    node->runAction(StopHookAction::create(10.f, [&] {
        ++stops;
        node->stopAllActions();
    }));
    node->runAction(MoveBy::create(1.f, Vec2(10.f, 0.f)));
    node->runAction(StopHookAction::create(10.f, [&] { ++stops; }));
    advance(1, 0.f);
    node->stopAllActions();
    EXPECT_EQ(stops, 2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    advance(2, 0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(0.f, 0.f));
    node->runAction(MoveBy::create(0.5f, Vec2(4.f, 0.f)));
    advance(1, 0.f);
    advance(1, 0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(4.f, 0.f)) << "the node takes new actions afterwards";
}

// The clearing call-back sits inside a sequence that is itself being stepped. The rest of that
// sequence ("b") and the target behind it ("c") must both be dropped, leaving just "a".
TEST_F(ActionManagerTest, ACallBackCanClearTheWholeManager) {
    auto* first = makeRunningNode();
    auto* second = makeRunningNode();
    Recorder recorder;
    first->runAction(Sequence::create({recorder.record("a"), CallFunc::create([] { manager().removeAllActions(); }),
                                       recorder.record("b")}));
    second->runAction(recorder.record("c"));
    advance(3);
    EXPECT_EQ(recorder.events, (Events{"a"}));
    EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(first), 0u);
    EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(second), 0u);
}

// The pause takes effect within the running update: "held" comes later in the same node's list and
// is skipped at once, waits through the second update, and runs on the first one after resuming.
TEST_F(ActionManagerTest, PausingItsOwnNodeFromACallBackHoldsItsOtherActions) {
    auto* node = makeRunningNode();
    Recorder recorder;
    node->runAction(CallFuncN::create([&](Node* n) {
        recorder.events.push_back("pause");
        n->pauseSchedulerAndActions();
    }));
    node->runAction(recorder.record("held"));
    advance(2);
    EXPECT_EQ(recorder.events, (Events{"pause"}));
    node->resumeSchedulerAndActions();
    advance(1);
    EXPECT_EQ(recorder.events, (Events{"pause", "held"}));
}

TEST_F(ActionManagerTest, RunningAnActionThatIsAlreadyRunningIsRefused) {
    testing_support::LogCapture logs;
    auto* first = makeRunningNode();
    auto* second = makeRunningNode();
    Action* move = first->runAction(MoveBy::create(1.f, Vec2(10.f, 0.f)));
    // The refusal must leave the first node's run untouched: it still reaches 10, while the second
    // node gets no action and stays at 0.
    second->runAction(move);
    EXPECT_TRUE(logs.contains("already running"));
    EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(second), 0u);
    advance(1, 0.f);
    advance(1, 1.f);
    EXPECT_EQ(first->getPosition(), Vec2(10.f, 0.f));
    EXPECT_EQ(second->getPosition(), Vec2(0.f, 0.f));
}

// The RefPtr keeps the action alive once the manager lets go of it at the end of a round. Each run
// starts from the node's current position, so the rounds end at 10 and then 20.
TEST_F(ActionManagerTest, AFinishedActionCanBeRunAgain) {
    auto* node = makeRunningNode();
    RefPtr<MoveBy> move(MoveBy::create(0.5f, Vec2(10.f, 0.f)));
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        node->runAction(move.get());
        advance(1, 0.f);
        advance(1, 0.5f);
        EXPECT_FLOAT_EQ(node->getPosition().x, 10.f * static_cast<float>(round));
    }
}

TEST_F(ActionManagerTest, NullArgumentsAreRefusedWithALogLine) {
    // The capture has to exist before the calls whose log lines it checks.
    testing_support::LogCapture logs;
    auto* node = makeRunningNode();
    manager().addAction(nullptr, node, false);
    manager().addAction(MoveBy::create(1.f, Vec2()), nullptr, false);
    EXPECT_TRUE(logs.contains("expected an action and a target"));
    EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(node), 0u);
    // Removing or looking up with a null pointer must simply return; the lookup answers null.
    manager().removeAction(nullptr);
    manager().removeAllActionsFromTarget(nullptr);
    EXPECT_EQ(manager().getActionByTag(3, nullptr), nullptr);
}

TEST_F(ActionManagerTest, ManyTargetsComingAndGoingKeepTheirOwnActions) {
    // Enough targets to make the manager sweep its emptied entries while others live on.
    std::vector<Node*> nodes;
    for (int i = 0; i < 300; ++i) {
        Node* node = makeRunningNode();
        // Even nodes get a move of 0.1 s and odd ones a move of 10 s, so half of the targets
        // finish on the same update while the others go on.
        node->runAction(MoveBy::create(i % 2 == 0 ? 0.1f : 10.f, Vec2(1.f, 0.f)));
        nodes.push_back(node);
    }
    advance(1, 0.f);
    advance(1, 0.1f);
    // Stops nodes 1, 5, 9 and so on, the ones with i % 4 == 1. These are all odd, so each still
    // has its long move running when it is stopped.
    for (int i = 0; i < 300; i += 4) {
        nodes[static_cast<std::size_t>(i + 1)]->stopAllActions();
    }
    advance(1, 0.1f);
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE(i);
        const Node* node = nodes[static_cast<std::size_t>(i)];
        const bool isStopped = i % 4 == 1;
        const bool isShort = i % 2 == 0;
        EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(node), isShort || isStopped ? 0u : 1u);
        // A finished short move ends at 1. A long move covers 0.01 in each 0.1 s step, so node 1,
        // stopped after one such step, stays at 0.01 and node 3 reaches 0.02.
        const float expectedX = isShort ? 1.f : (isStopped ? 0.01f : 0.02f);
        EXPECT_NEAR(node->getPosition().x, expectedX, 1e-5f);
    }
}

// Call-backs that stop, restart, pause and remove nodes at random (with a
// fixed seed) for many frames. Run under the address sanitizer this catches
// any step that touches a node or action after it was freed; at the end every
// node must be gone once the tree and the manager let go of it.
TEST_F(ActionManagerTest, CallBacksChangingActionsAtRandomLeaveNothingDanglingOrAlive) {
    constexpr int kNodeCount = 40;
    std::mt19937 random(20240611u);
    // The standard fixes the output of mt19937, so with the plain remainder the same choices come
    // up on every platform; std::uniform_int_distribution would not promise that. The count must
    // be above 0.
    auto pick = [&random](int count) { return static_cast<int>(random() % static_cast<std::uint32_t>(count)); };
    auto* parent = makeRunningNode();
    // A plain array is needed because each node keeps a bool* to its own element, which
    // std::vector<bool> cannot give. The trailing () sets all flags to false. The array must
    // outlive the nodes, whose destructors write to it.
    std::unique_ptr<bool[]> destroyed(new bool[kNodeCount]());
    std::vector<Node*> nodes;  // not owned; valid while destroyed[i] is false
    for (int i = 0; i < kNodeCount; ++i) {
        auto* node = WatchedNode::create(&destroyed[static_cast<std::size_t>(i)]);
        node->retain();  // the test's own reference, dropped at the end
        parent->addChild(node);
        nodes.push_back(node);
    }
    int mischiefRuns = 0;
    std::function<FiniteTimeAction*(int)> makeMischief;
    // Goes through a std::function so that the call-back can make more mischief. It asks for the
    // next depth only when it runs, so building an action does not recurse. The depth is captured
    // by value, since the parameter is gone by then; the rest is captured by reference, so no
    // call-back may run after the test's locals are gone.
    makeMischief = [&](int depth) -> FiniteTimeAction* {
        auto* mischief = CallFuncN::create([&, depth](Node* self) {
            ++mischiefRuns;
            // The pick covers all nodes, so this can be the very node whose call-back is running,
            // and the cases below then act on it too.
            Node* other = nodes[static_cast<std::size_t>(pick(kNodeCount))];
            switch (pick(7)) {
            case 0:
                self->stopAllActions();
                break;
            case 1:
                // Stops the action that is running this call-back and puts a new one on the same
                // node before the step has returned.
                self->stopAllActions();
                self->runAction(Sequence::create({MoveBy::create(0.05f, Vec2(1.f, 0.f)), makeMischief(depth + 1)}));
                break;
            case 2:
                if (other->getParent() != nullptr) {
                    other->removeFromParentAndCleanup(true);
                } else {
                    parent->addChild(other);
                }
                break;
            case 3:
                other->pauseSchedulerAndActions();
                break;
            case 4:
                other->resumeSchedulerAndActions();
                break;
            case 5:
                other->runAction(Repeat::create(Sequence::create({DelayTime::create(0.02f), makeMischief(depth + 1)}), 2));
                break;
            default:
                // Reached for the value 6 only. Tag 5 is the one startLoop gives to a node's
                // endless action.
                other->stopActionByTag(5);
                break;
            }
        });
        // Ends the chains: depths 0 to 3 give a call-back, while depth 4 gives a short delay that
        // starts nothing new. The cast gives both branches one type.
        return depth > 3 ? static_cast<FiniteTimeAction*>(DelayTime::create(0.01f)) : mischief;
    };
    auto startLoop = [&](Node* node) {
        Action* loop = node->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(0.03f, Vec2(0.f, 1.f)), makeMischief(0), DelayTime::create(0.01f)})));
        loop->setTag(5);
    };
    for (Node* node : nodes) {
        startLoop(node);
    }
    for (int frame = 0; frame < 400; ++frame) {
        // Every third step is 0.1 s, longer than the 0.04 s one round of the loop takes, so long
        // and short steps mix.
        advance(1, frame % 3 == 0 ? 0.1f : actions_test::kFrame);
        // Draining every frame frees what the call-backs dropped, so a stale pointer is not hidden
        // by a reference left in the pool.
        AutoreleasePool::getInstance().drain();
        // Keep the mischief going: idle nodes get a new loop, paused ones go on.
        for (Node* node : nodes) {
            if (node->getNumberOfRunningActions() == 0) {
                startLoop(node);
            }
            if (frame % 10 == 0) {
                node->resumeSchedulerAndActions();
            }
        }
    }
    // Guards against a run in which the nodes went idle and the test passed without trying
    // anything.
    EXPECT_GT(mischiefRuns, 1000) << "the call-backs kept running";
    // Nodes that are out of the tree at this point are put back, so the cleanup below reaches all
    // of them.
    for (int i = 0; i < kNodeCount; ++i) {
        if (nodes[static_cast<std::size_t>(i)]->getParent() == nullptr) {
            parent->addChild(nodes[static_cast<std::size_t>(i)]);
        }
    }
    parent->removeAllChildrenWithCleanup(true);
    manager().removeAllActions();
    // The last references go here, after the tree and the manager have let go. From now on the
    // pointers in nodes must not be used, and only the flags are read.
    for (Node* node : nodes) {
        node->release();
    }
    AutoreleasePool::getInstance().drain();
    for (int i = 0; i < kNodeCount; ++i) {
        EXPECT_TRUE(destroyed[static_cast<std::size_t>(i)]) << "node " << i;
    }
}

} // namespace

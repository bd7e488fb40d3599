/*
 * Checks the order and timing of a sequence's elements, above all when one step crosses several of
 * them. Call-backs write labels into a Recorder, so the tests can compare the exact order of
 * events with node positions and scales. A second group has the sequence stop, restart, replace or
 * remove itself from one of its own elements, while its update is still on the call stack; nothing
 * after that element may run. The last tests cover reversal, null elements and duration.
 */
#include "engine/actions/Sequence.h"

#include "ActionTestSupport.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "support/LogCapture.h"

#include <string>
#include <vector>

namespace {

using namespace engine;
using actions_test::ActionFixture;
using actions_test::Recorder;
using actions_test::WatchedNode;
using Events = std::vector<std::string>;

class SequenceTest : public ActionFixture {};

TEST_F(SequenceTest, InstantStepsCrossedInOneFrameRunOnceEachInOrder) {
    auto* node = makeRunningNode();
    Recorder recorder;
    // Builds a call-back that records its label with the node's x at the moment of the call. The
    // label is captured by value because the call-back runs after this lambda has returned.
    auto recordX = [&recorder](const std::string& label) {
        return CallFuncN::create([&recorder, label](Node* n) {
            recorder.events.push_back(label + "@" + std::to_string(static_cast<int>(n->getPosition().x)));
        });
    };
    node->runAction(Sequence::create({recordX("a"), DelayTime::create(0.1f), recordX("b"), DelayTime::create(0.1f),
                                      recordX("c"), MoveBy::create(0.1f, Vec2(10.f, 0.f)), recordX("d")}));
    advance(1, 0.f);
    EXPECT_EQ(recorder.events, (Events{"a@0"})) << "an instant at the start runs at the first step";
    // The elements last 0.3 s together, so this step crosses all of them. "d@10" shows that the
    // move was brought to its end before the call-back behind it ran.
    advance(1, 1.f);
    EXPECT_EQ(recorder.events, (Events{"a@0", "b@0", "c@0", "d@10"}));
    advance(3, 1.f);
    EXPECT_EQ(recorder.events.size(), 4u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, EachElementStartsFromWhereThePreviousOneEnded) {
    auto* node = makeRunningNode();
    node->setPosition(5.f, 5.f);
    // A shake of relative moves, stepped with frames that straddle the elements.
    node->runAction(Sequence::create({MoveBy::create(0.1f, Vec2(10.f, 0.f)), MoveBy::create(0.1f, Vec2(-20.f, 0.f)),
                                      MoveBy::create(0.1f, Vec2(10.f, 0.f)), MoveTo::create(0.2f, Vec2(5.f, 25.f)),
                                      ScaleTo::create(0.1f, 2.f)}));
    advance(1, 0.f);
    // At 0.15 s the first move is complete and the second is halfway: 5 + 10 - 10 = 5.
    advance(1, 0.15f);
    EXPECT_NEAR(node->getPosition().x, 5.f, 1e-4f) << "10 forward, then half of 20 back";
    // At 0.4 s the shake has ended with no net movement, and the move to is halfway through its
    // 0.2 s: y is halfway between 5 and 25.
    advance(1, 0.25f);
    EXPECT_NEAR(node->getPosition().x, 5.f, 1e-4f);
    EXPECT_NEAR(node->getPosition().y, 15.f, 1e-4f) << "the move to started at the shake's end";
    advance(1, 0.2f);
    EXPECT_EQ(node->getPosition(), Vec2(5.f, 25.f));
    EXPECT_FLOAT_EQ(node->getScale(), 2.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, StoppingItselfFromACallBackRunsNoneOfTheRest) {
    auto* node = makeRunningNode();
    Recorder recorder;
    node->runAction(Sequence::create({MoveBy::create(0.1f, Vec2(10.f, 0.f)),
                                      CallFuncN::create([&recorder](Node* n) {
                                          recorder.events.push_back("stop");
                                          // The sequence is stopped during its own update, and the
                                          // call-back still goes on to hide the node. The second
                                          // move would take x to 20, so the 10 checked below shows
                                          // that it did not run.
                                          n->stopAllActions();
                                          n->setVisible(false);
                                      }),
                                      recorder.record("after"), MoveBy::create(0.1f, Vec2(10.f, 0.f))}));
    advance(1, 0.f);
    advance(1, 1.f);
    advance(2, 1.f);
    EXPECT_EQ(recorder.events, (Events{"stop"}));
    EXPECT_EQ(node->getPosition(), Vec2(10.f, 0.f));
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, RestartingItselfFromACallBackStartsAgainOnTheNextStep) {
    auto* node = makeRunningNode();
    Recorder recorder;
    int restarts = 0;
    // Declared before it is assigned so that the call-back can refer to it. The capture is by
    // reference, so the action does not hold a count on itself.
    RefPtr<Sequence> sequence;
    sequence = Sequence::create({recorder.record("a"), DelayTime::create(0.5f),
                                 CallFuncN::create([&](Node* n) {
                                     recorder.events.push_back("restart");
                                     // Only the first run restarts; the second passes this point
                                     // and goes on to "c".
                                     if (++restarts == 1) {
                                         n->stopAllActions();
                                         n->runAction(sequence.get());
                                     }
                                 }),
                                 recorder.record("c")});
    node->runAction(sequence.get());
    advance(1, 0.f);
    advance(1, 1.f);
    EXPECT_EQ(recorder.events, (Events{"a", "restart"})) << "the old run ends at the restart";
    // The restarted run begins at time 0 on this step and records "a" again. The rest of the
    // earlier long step must not carry over into it.
    advance(1, 0.f);
    advance(1, 1.f);
    EXPECT_EQ(recorder.events, (Events{"a", "restart", "a", "restart", "c"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    sequence = nullptr;
}

TEST_F(SequenceTest, ReplacingItselfWithANewPulseFromACallBackKeepsOnlyTheNewOne) {
    auto* node = makeRunningNode();
    Recorder recorder;
    // A named std::function lets the call-back build the next pulse by calling the function it was
    // made in. Each call gives a new sequence, where the test above runs the same one again.
    std::function<Sequence*()> makePulse;
    int pulses = 0;
    makePulse = [&]() {
        return Sequence::create({ScaleTo::create(0.1f, 1.2f), ScaleTo::create(0.1f, 1.f),
                                 CallFuncN::create([&](Node* n) {
                                     recorder.events.push_back("pulse " + std::to_string(++pulses));
                                     n->stopAllActions();
                                     if (pulses < 3) {
                                         n->runAction(makePulse());
                                     }
                                 }),
                                 recorder.record("never")});
    };
    node->runAction(makePulse());
    // Each pass starts a pulse with the first step and completes its 0.2 s with the second. Three
    // passes use up the pulses; the other seven show that nothing follows.
    for (int i = 0; i < 10; ++i) {
        advance(1, 0.f);
        advance(1, 1.f);
    }
    EXPECT_EQ(recorder.events, (Events{"pulse 1", "pulse 2", "pulse 3"}));
    EXPECT_FLOAT_EQ(node->getScale(), 1.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, RemovingAndDestroyingItsOwnNodeIsSafe) {
    struct Row {
        std::string name;
        std::function<FiniteTimeAction*()> makeRemoval;
    };
    const std::vector<Row> rows = {
        {"remove self", [] { return RemoveSelf::create(); }},
        {"removal with cleanup in a call-back",
         [] { return CallFuncN::create([](Node* n) { n->removeFromParentAndCleanup(true); }); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* parent = makeRunningNode();
        // The child gets a pointer to this flag and reports its destruction through it, so the
        // flag has to outlive the child.
        bool isDestroyed = false;
        Recorder recorder;
        auto* child = WatchedNode::create(&isDestroyed);
        parent->addChild(child);
        child->runAction(Sequence::create({MoveBy::create(0.1f, Vec2(1.f, 0.f)), recorder.record("before"),
                                           row.makeRemoval(), recorder.record("after")}));
        // Gives up the pool's hold on the new child. Otherwise the pool could keep it alive past
        // its removal and the check for destruction would fail.
        AutoreleasePool::getInstance().drain();
        ASSERT_FALSE(isDestroyed) << "the parent and the action manager hold the child";
        advance(1, 0.f);
        // The removal happens inside the child's own update, so the child must stay alive until
        // that step has unwound, and "after" must not run.
        advance(1, 1.f);
        EXPECT_EQ(recorder.events, (Events{"before"}));
        EXPECT_TRUE(isDestroyed) << "nothing holds the child once the step has ended";
        EXPECT_EQ(parent->getChildrenCount(), 0u);
        // More steps with the child gone: the action manager must not reach for the destroyed
        // node.
        advance(2, 1.f);
    }
}

TEST_F(SequenceTest, ReverseRunsTheReversedElementsBackwards) {
    auto* node = makeRunningNode();
    // This is where the forward sequence would end if started at the origin, so its reverse should
    // finish at (0, 0).
    node->setPosition(10.f, 5.f);
    RefPtr<Sequence> forward(Sequence::create({MoveBy::create(1.f, Vec2(10.f, 0.f)), MoveBy::create(1.f, Vec2(0.f, 5.f))}));
    node->runAction(forward->reverse());
    advance(1, 0.f);
    advance(1, 1.f);
    EXPECT_EQ(node->getPosition(), Vec2(10.f, 0.f)) << "the last element is undone first";
    advance(1, 1.f);
    EXPECT_EQ(node->getPosition(), Vec2(0.f, 0.f));
}

TEST_F(SequenceTest, ReverseIsNullWhenAnElementHasNone) {
    testing_support::LogCapture logs;
    // A move to has no reverse, and one such element is enough to make the reverse of the whole
    // sequence null.
    RefPtr<Sequence> forward(Sequence::create({MoveBy::create(1.f, Vec2(10.f, 0.f)), MoveTo::create(1.f, Vec2())}));
    EXPECT_EQ(forward->reverse(), nullptr);
    EXPECT_TRUE(logs.contains("no reverse"));
}

TEST_F(SequenceTest, ANullElementGivesNoSequence) {
    testing_support::LogCapture logs;
    // One null among valid elements refuses the whole list instead of being skipped.
    EXPECT_EQ(Sequence::create({MoveBy::create(1.f, Vec2()), nullptr}), nullptr);
    EXPECT_TRUE(logs.contains("null"));
}

TEST_F(SequenceTest, DurationIsTheSumOfTheElements) {
    RefPtr<Sequence> sequence(
        Sequence::create({DelayTime::create(0.25f), CallFunc::create([] {}), MoveBy::create(0.5f, Vec2())}));
    // The call-back counts as zero: 0.25 + 0 + 0.5 = 0.75.
    EXPECT_FLOAT_EQ(sequence->getDuration(), 0.75f);
    // An empty list is accepted, unlike one with a null in it, and gives a sequence of no length.
    RefPtr<Sequence> empty(Sequence::create(std::vector<FiniteTimeAction*>{}));
    EXPECT_FLOAT_EQ(empty->getDuration(), 0.f);
}

} // namespace

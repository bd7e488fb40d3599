/*
 * Checks the call-back actions in three forms: passing nothing, passing the node they run on, and
 * passing a stored object. A Listener records the calls it gets, and the tests compare its records
 * and the reference counts with what they expect. The target is not retained but the object
 * argument is, so whoever makes a call-back must keep its target alive until the call has been
 * made.
 */
#include "engine/actions/CallFunc.h"

#include "ActionTestSupport.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/CallFuncO.h"
#include "engine/actions/Sequence.h"
#include "support/LogCapture.h"

#include <vector>

namespace {

using namespace engine;
using actions_test::ActionFixture;

// An object a call-back calls, recording what it was called with.
class Listener : public Ref {
public:
    Listener() = default;

    void onDone() { ++doneCalls; }
    void onNode(Node* node) { nodes.push_back(node); }
    void onObject(Ref* object) { objects.push_back(object); }

    int doneCalls = 0;
    std::vector<Node*> nodes;
    std::vector<Ref*> objects;
};

class CallFuncTest : public ActionFixture {};

TEST_F(CallFuncTest, CallBacksDoNotRetainTheObjectTheyCall) {
    RefPtr<Listener> listener(new Listener());
    // A new Ref starts with a count of 1 and the RefPtr adds its own, so this release leaves the
    // RefPtr as the only holder.
    listener->release();
    const unsigned int before = listener->getReferenceCount();
    RefPtr<Action> plain(CallFunc::create(listener.get(), &Listener::onDone));
    RefPtr<Action> withNode(CallFuncN::create(listener.get(), &Listener::onNode));
    RefPtr<Action> withObject(CallFuncO::create(listener.get(), &Listener::onObject, nullptr));
    RefPtr<Action> copy(plain->clone());
    EXPECT_EQ(listener->getReferenceCount(), before);
}

TEST_F(CallFuncTest, EachFormCallsWithWhatItWasGiven) {
    RefPtr<Listener> listener(new Listener());
    listener->release();
    RefPtr<Ref> argument(new Listener());
    argument->release();
    auto* node = makeRunningNode();
    node->runAction(Sequence::create({CallFunc::create(listener.get(), &Listener::onDone),
                                      CallFuncN::create(listener.get(), &Listener::onNode),
                                      CallFuncO::create(listener.get(), &Listener::onObject, argument.get())}));
    advance(2);
    EXPECT_EQ(listener->doneCalls, 1);
    EXPECT_EQ(listener->nodes, (std::vector<Node*>{node}));
    EXPECT_EQ(listener->objects, (std::vector<Ref*>{argument.get()}));
}

TEST_F(CallFuncTest, TheObjectFormRetainsItsObjectAndItsCopyCallsWithTheSameOne) {
    RefPtr<Listener> listener(new Listener());
    listener->release();
    Ref* argument = new Listener();
    RefPtr<CallFuncO> original(CallFuncO::create(listener.get(), &Listener::onObject, argument));
    argument->release();
    EXPECT_EQ(argument->getReferenceCount(), 1u) << "held by the action only";
    RefPtr<CallFuncO> copy(original->clone());
    EXPECT_EQ(argument->getReferenceCount(), 2u);
    EXPECT_EQ(copy->getObject(), argument);
    original = nullptr;
    // The pool still holds the original after the RefPtr lets go of it. Once it is drained the
    // original is gone, and the copy alone must keep the argument alive for the call below.
    AutoreleasePool::getInstance().drain();
    auto* node = makeRunningNode();
    node->runAction(copy.get());
    advance(1);
    EXPECT_EQ(listener->objects, (std::vector<Ref*>{argument}));
    EXPECT_EQ(argument->getReferenceCount(), 1u);
}

TEST_F(CallFuncTest, AnEmptyFunctionGivesNoAction) {
    testing_support::LogCapture logs;
    EXPECT_EQ(CallFunc::create(CallFunc::Function()), nullptr);
    // A null target is refused in the same way as an empty function.
    EXPECT_EQ(CallFuncN::create(static_cast<Listener*>(nullptr), &Listener::onNode), nullptr);
    EXPECT_EQ(CallFuncO::create(CallFuncO::Function(), nullptr), nullptr);
    EXPECT_TRUE(logs.contains("expected a function to call"));
}

TEST_F(CallFuncTest, ACallBackRunOnItsOwnRunsAtTheNextStepOnly) {
    auto* node = makeRunningNode();
    int calls = 0;
    node->runAction(CallFunc::create([&calls] { ++calls; }));
    // Starting the action does not call the function; the call waits for the next step.
    EXPECT_EQ(calls, 0);
    advance(1);
    EXPECT_EQ(calls, 1);
    // The action is finished after its one call, so later steps add none.
    advance(3);
    EXPECT_EQ(calls, 1);
}

} // namespace

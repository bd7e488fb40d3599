/*
 * Checks who hears a back or menu key press, above all when a handler changes the registrations
 * during the press. Delegates write their calls into one list per test, and a hook in the back
 * handler lets a test add or remove delegates from inside the dispatch. The expectations share one
 * rule: a press goes to those registered when it began, and changes made meanwhile count from the
 * next press.
 */
#include "engine/input/KeypadDispatcher.h"

#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::KeypadDelegate;
using engine::KeypadDispatcher;

using Events = std::vector<std::string>;

class RecordingKeypad : public KeypadDelegate {
public:
    RecordingKeypad(std::string name, Events& events) : m_name(std::move(name)), m_events(events) {}

    void keyBackClicked() override {
        m_events.push_back(m_name + " back");
        // The hook runs after the entry is recorded, so the list keeps the order of delivery
        // whatever the hook does. It is empty by default, and calling an empty std::function would
        // throw.
        if (onBack) {
            onBack();
        }
    }
    void keyMenuClicked() override { m_events.push_back(m_name + " menu"); }

    std::function<void()> onBack;

private:
    std::string m_name;
    Events& m_events;
};

// Reports its destruction through a flag owned by the test, which has to outlive the delegate.
class RefKeypad : public engine::Ref, public KeypadDelegate {
public:
    explicit RefKeypad(bool& isDestroyed) : m_isDestroyed(isDestroyed) {}
    ~RefKeypad() override { m_isDestroyed = true; }

private:
    bool& m_isDestroyed;
};

class KeypadDispatcherTest : public ::testing::Test {
protected:
    KeypadDispatcher m_dispatcher;
    Events m_events;
};

TEST_F(KeypadDispatcherTest, BackReachesEveryRegisteredDelegateInRegistrationOrderAndOnlyThem) {
    RecordingKeypad scene("scene", m_events);
    RecordingKeypad popup("popup", m_events);
    RecordingKeypad removed("removed", m_events);
    RecordingKeypad never("never", m_events);
    m_dispatcher.addDelegate(&scene);
    m_dispatcher.addDelegate(&removed);
    m_dispatcher.addDelegate(&popup);
    // A repeated registration is ignored: the scene is called once per press and keeps its first
    // place.
    m_dispatcher.addDelegate(&scene);
    m_dispatcher.removeDelegate(&removed);
    // Removing a delegate that was never registered has no effect.
    m_dispatcher.removeDelegate(&never);
    EXPECT_TRUE(m_dispatcher.dispatchBackClicked());
    EXPECT_TRUE(m_dispatcher.dispatchMenuClicked());
    EXPECT_EQ(m_events, (Events{"scene back", "popup back", "scene menu", "popup menu"}));
}

// The result tells whether anyone was reached, so it is false with nobody registered.
TEST_F(KeypadDispatcherTest, BackWithoutDelegatesReachesNobody) {
    EXPECT_FALSE(m_dispatcher.dispatchBackClicked());
}

TEST_F(KeypadDispatcherTest, ClosingAPopUpOnBackDoesNotHandTheSamePressToTheSceneBeneath) {
    RecordingKeypad scene("scene", m_events);
    RecordingKeypad popup("popup", m_events);
    // Swaps the delegates during the press, as a closing pop-up would. The scene must wait for the
    // second press, or one press would act on both.
    popup.onBack = [&] {
        m_dispatcher.removeDelegate(&popup);
        m_dispatcher.addDelegate(&scene);
    };
    m_dispatcher.addDelegate(&popup);
    m_dispatcher.dispatchBackClicked();
    EXPECT_TRUE(m_dispatcher.isDelegateRegistered(&scene));
    EXPECT_FALSE(m_dispatcher.isDelegateRegistered(&popup));
    m_dispatcher.dispatchBackClicked();
    EXPECT_EQ(m_events, (Events{"popup back", "scene back"}));
}

// The first press still visits both delegates; the second reaches only the first one.
TEST_F(KeypadDispatcherTest, DelegateRemovedDuringBackStillGetsThatPress) {
    RecordingKeypad first("first", m_events);
    RecordingKeypad second("second", m_events);
    first.onBack = [&] { m_dispatcher.removeDelegate(&second); };
    m_dispatcher.addDelegate(&first);
    m_dispatcher.addDelegate(&second);
    m_dispatcher.dispatchBackClicked();
    m_dispatcher.dispatchBackClicked();
    EXPECT_EQ(m_events, (Events{"first back", "second back", "first back"}));
}

TEST_F(KeypadDispatcherTest, RemovedAndAddedAgainDuringBackKeepsItsPlace) {
    RecordingKeypad first("first", m_events);
    RecordingKeypad second("second", m_events);
    RecordingKeypad third("third", m_events);
    // Only the net effect counts after the press: the first delegate stays ahead of the second
    // instead of moving to the end, and the third is never registered.
    second.onBack = [&] {
        m_dispatcher.removeDelegate(&first);
        m_dispatcher.addDelegate(&first);
        m_dispatcher.addDelegate(&third);
        m_dispatcher.removeDelegate(&third);
    };
    m_dispatcher.addDelegate(&first);
    m_dispatcher.addDelegate(&second);
    m_dispatcher.dispatchBackClicked();
    // The second press should only show the resulting order, so the hook must not change it again.
    second.onBack = nullptr;
    m_dispatcher.dispatchBackClicked();
    EXPECT_EQ(m_events, (Events{"first back", "second back", "first back", "second back"}));
    EXPECT_FALSE(m_dispatcher.isDelegateRegistered(&third));
}

TEST_F(KeypadDispatcherTest, RemovingEveryDelegateDuringBackFinishesThatPress) {
    RecordingKeypad first("first", m_events);
    RecordingKeypad second("second", m_events);
    // Even removing everyone does not cut the current press short: the second delegate still hears
    // it, and the count is zero afterwards.
    first.onBack = [&] { m_dispatcher.removeAllDelegates(); };
    m_dispatcher.addDelegate(&first);
    m_dispatcher.addDelegate(&second);
    m_dispatcher.dispatchBackClicked();
    EXPECT_EQ(m_events, (Events{"first back", "second back"}));
    EXPECT_EQ(m_dispatcher.getDelegateCount(), 0u);
}

TEST_F(KeypadDispatcherTest, ReferenceCountedDelegateStaysAliveWhileRegistered) {
    bool isDestroyed = false;
    auto* delegate = new RefKeypad(isDestroyed);
    m_dispatcher.addDelegate(delegate);
    // Gives up the creator's reference. The delegate survives only because the dispatcher holds
    // one of its own, which the removal below drops at once.
    delegate->release();
    EXPECT_FALSE(isDestroyed);
    m_dispatcher.removeDelegate(delegate);
    EXPECT_TRUE(isDestroyed);
}

} // namespace

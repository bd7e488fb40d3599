/*
 * Feeds raw pointer events to a touch dispatcher and checks which delegates receive them, in what
 * order and with which coordinates. Targeted delegates are offered each new touch by priority and
 * may claim it; later phases go to the claimants, and standard delegates get what was not
 * swallowed. Recording delegates write each call into one list and can run a step inside it, which
 * is how the tests change registrations in the middle of a dispatch. Positions pass through the
 * shared GL view, so its frame size is set before any touch is sent.
 */
#include "engine/input/TouchDispatcher.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/render/GLView.h"
#include "engine/input/Touch.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GLView;
using engine::ResolutionPolicy;
using engine::StandardTouchDelegate;
using engine::TargetedTouchDelegate;
using engine::Touch;
using engine::TouchDispatcher;
using engine::TouchList;
using engine::Vec2;

using Events = std::vector<std::string>;

// A targeted delegate that records every call as "<name> <phase> <touch id>"
// and can run a step of its own inside any phase.
class RecordingTargeted : public TargetedTouchDelegate {
public:
    using Step = std::function<void(const std::string& phase, Touch* touch)>;

    // Claims touches unless told otherwise; a delegate that declines is still asked about each new
    // touch that gets as far as it.
    RecordingTargeted(std::string name, Events& events, bool claims = true)
        : m_name(std::move(name)), m_events(events), m_claims(claims) {}

    bool onTouchBegan(Touch* touch) override {
        record("began", touch);
        return m_claims;
    }
    void onTouchMoved(Touch* touch) override { record("moved", touch); }
    void onTouchEnded(Touch* touch) override { record("ended", touch); }
    void onTouchCancelled(Touch* touch) override { record("cancelled", touch); }

    Step step;

private:
    // Records first and runs the step afterwards, so calls that the step provokes, such as a
    // cancel, appear later in the list than the call that caused them.
    void record(const std::string& phase, Touch* touch) {
        m_events.push_back(m_name + " " + phase + " " + std::to_string(touch->getId()));
        // Tests set the step to nullptr to stop interfering, and calling an empty std::function
        // would throw.
        if (step) {
            step(phase, touch);
        }
    }

    std::string m_name;
    Events& m_events;
    bool m_claims;
};

// A standard delegate recording "<name> <phase> <id>,<id>...".
class RecordingStandard : public StandardTouchDelegate {
public:
    RecordingStandard(std::string name, Events& events) : m_name(std::move(name)), m_events(events) {}

    void onTouchesBegan(const TouchList& touches) override { record("began", touches); }
    void onTouchesMoved(const TouchList& touches) override { record("moved", touches); }
    void onTouchesEnded(const TouchList& touches) override { record("ended", touches); }
    void onTouchesCancelled(const TouchList& touches) override { record("cancelled", touches); }

private:
    void record(const std::string& phase, const TouchList& touches) {
        std::string ids;
        for (const Touch* touch : touches) {
            // A comma precedes every id but the first, so touches 1 and 3 of one event read "1,3".
            // One entry thus stands for one call, however many touches it carried.
            ids += (ids.empty() ? "" : ",") + std::to_string(touch->getId());
        }
        m_events.push_back(m_name + " " + phase + " " + ids);
    }

    std::string m_name;
    Events& m_events;
};

// A reference-counted delegate that reports its destruction.
class RefDelegate : public engine::Ref, public TargetedTouchDelegate {
public:
    explicit RefDelegate(bool& isDestroyed) : m_isDestroyed(isDestroyed) {}
    ~RefDelegate() override { m_isDestroyed = true; }
    bool onTouchBegan(Touch*) override { return true; }

private:
    bool& m_isDestroyed;
};

class TouchDispatcherTest : public ::testing::Test {
protected:
    // The view is shared between tests, so it is reset before its size is set. With this frame and
    // no design resolution, one pixel is one point and only y is flipped.
    void SetUp() override {
        GLView::getInstance().resetForTests();
        GLView::getInstance().setFrameSize(1024.f, 768.f);
    }
    void TearDown() override {
        m_dispatcher.reset();
        engine::AutoreleasePool::getInstance().drain();
        GLView::getInstance().resetForTests();
    }

    // The helpers send a single pointer in view pixels. Their default positions differ between
    // began and moved, so a default move really changes the place.
    void began(int id, float x = 10.f, float y = 10.f) { m_dispatcher->touchesBegan(1, &id, &x, &y); }
    void moved(int id, float x = 20.f, float y = 20.f) { m_dispatcher->touchesMoved(1, &id, &x, &y); }
    void ended(int id, float x = 20.f, float y = 20.f) { m_dispatcher->touchesEnded(1, &id, &x, &y); }
    void cancelled(int id) {
        float x = 0.f;
        m_dispatcher->touchesCancelled(1, &id, &x, &x);
    }
    void tap(int id) {
        began(id);
        ended(id);
    }

    // Held by pointer so that table-driven tests can start each row with a fresh dispatcher and
    // end its life before the row's delegates go.
    std::unique_ptr<TouchDispatcher> m_dispatcher = std::make_unique<TouchDispatcher>();
    Events m_events;
};

// Swallowing is fixed at registration, claiming is the answer to onTouchBegan. A touch is hidden
// from later delegates only when both are true.
struct TargetedRow {
    const char* name;
    int priority;
    bool swallows;
    bool claims;
};

// One set of registrations and the events a single tap must cause. The standard priority counts
// only when hasStandard is true.
struct OrderCase {
    const char* name;
    std::vector<TargetedRow> targeted; // registered in this order
    bool hasStandard;
    int standardPriority;
    Events expected; // one tap of touch 1
};

TEST_F(TouchDispatcherTest, OffersTouchesByPriorityAndStopsAtSwallowingClaimants) {
    const std::vector<OrderCase> cases = {
        {"lower priority number first",
         {{"A", 1, true, true}, {"B", 0, true, true}},
         false, 0,
         {"B began 1", "B ended 1"}},
        {"non-swallowing claimant passes the touch on",
         {{"A", 0, false, true}, {"B", 1, true, true}},
         false, 0,
         {"A began 1", "B began 1", "A ended 1", "B ended 1"}},
        {"declined touch goes to the next delegate and its end only to the claimant",
         {{"A", 0, true, false}, {"B", 1, true, true}},
         false, 0,
         {"A began 1", "B began 1", "B ended 1"}},
        {"swallowed touch never reaches standard delegates",
         {{"A", 0, true, true}},
         true, 0,
         {"A began 1", "A ended 1"}},
        {"touch nobody claimed goes to standard delegates",
         {{"A", 0, true, false}},
         true, 0,
         {"A began 1", "S began 1", "S ended 1"}},
        {"claimed but not swallowed touch reaches standard delegates too",
         {{"A", 0, false, true}},
         true, 0,
         {"A began 1", "S began 1", "A ended 1", "S ended 1"}},
        {"standard delegates come after all targeted ones whatever their priority",
         {{"A", 5, false, true}},
         true, -200,
         {"A began 1", "S began 1", "A ended 1", "S ended 1"}},
        {"menu before tile before scene",
         {{"scene", 1, true, true}, {"tile", 0, false, true}, {"menu", -128, true, false}},
         false, 0,
         {"menu began 1", "tile began 1", "scene began 1", "tile ended 1", "scene ended 1"}},
        {"newest registration first among equal priorities",
         {{"A", 0, false, true}, {"B", 0, false, true}, {"C", 0, false, true}},
         false, 0,
         {"C began 1", "B began 1", "A began 1", "C ended 1", "B ended 1", "A ended 1"}},
        {"newest swallowing registration hides older equal ones",
         {{"A", 0, true, true}, {"B", 0, true, true}},
         false, 0,
         {"B began 1", "B ended 1"}},
    };
    for (const OrderCase& row : cases) {
        SCOPED_TRACE(row.name);
        m_dispatcher = std::make_unique<TouchDispatcher>();
        m_events.clear();
        // The dispatcher is given plain pointers, so each delegate needs a fixed address; stored
        // by value, they would move when the vector grows.
        std::vector<std::unique_ptr<RecordingTargeted>> delegates;
        for (const TargetedRow& delegateRow : row.targeted) {
            delegates.push_back(std::make_unique<RecordingTargeted>(delegateRow.name, m_events, delegateRow.claims));
            m_dispatcher->addTargetedDelegate(delegates.back().get(), delegateRow.priority, delegateRow.swallows);
        }
        RecordingStandard standard("S", m_events);
        if (row.hasStandard) {
            m_dispatcher->addStandardDelegate(&standard, row.standardPriority);
        }
        tap(1);
        EXPECT_EQ(m_events, row.expected);
        // The dispatcher goes before the delegates of this row, which are destroyed at the end of
        // the loop body while it would still point to them.
        m_dispatcher.reset();
    }
}

TEST_F(TouchDispatcherTest, PriorityChangeReordersButKeepsArrivalOrderAmongEquals) {
    RecordingTargeted a("A", m_events);
    RecordingTargeted b("B", m_events);
    RecordingTargeted c("C", m_events);
    m_dispatcher->addTargetedDelegate(&a, 0, false);
    m_dispatcher->addTargetedDelegate(&b, 0, false);
    m_dispatcher->addTargetedDelegate(&c, 5, false);
    // The priority is the first argument here, unlike in the registration calls. C now equals B
    // and, being newer, goes ahead of it.
    m_dispatcher->setPriority(0, &c);
    // A moves from last to first, which gives A, C, B.
    m_dispatcher->setPriority(-1, &a);
    began(1);
    EXPECT_EQ(m_events, (Events{"A began 1", "C began 1", "B began 1"}));
}

TEST_F(TouchDispatcherTest, RegisteringTwiceIsIgnored) {
    RecordingTargeted a("A", m_events);
    m_dispatcher->addTargetedDelegate(&a, 0, false);
    // Ignored as a whole: neither the priority of -5 nor the swallowing is taken over. Otherwise A
    // would come before B and keep the touch from it.
    m_dispatcher->addTargetedDelegate(&a, -5, true);
    RecordingTargeted b("B", m_events);
    m_dispatcher->addTargetedDelegate(&b, 0, false);
    tap(1);
    EXPECT_EQ(m_events, (Events{"B began 1", "A began 1", "B ended 1", "A ended 1"}));
    EXPECT_EQ(m_dispatcher->getPriority(&a), 0);
}

// The new delegate has the better priority of -1, yet hears nothing of touch 1. From touch 2 on it
// comes ahead of A.
TEST_F(TouchDispatcherTest, DelegateAddedDuringDispatchMissesThatEventOnly) {
    RecordingTargeted a("A", m_events);
    RecordingTargeted late("late", m_events);
    a.step = [&](const std::string& phase, Touch*) {
        if (phase == "began") {
            m_dispatcher->addTargetedDelegate(&late, -1, false);
        }
    };
    m_dispatcher->addTargetedDelegate(&a, 0, false);
    began(1);
    // Without this, touch 2 would run the registration again.
    a.step = nullptr;
    began(2);
    EXPECT_EQ(m_events, (Events{"A began 1", "late began 2", "A began 2"}));
}

TEST_F(TouchDispatcherTest, DelegateRemovedDuringDispatchStillGetsThatEvent) {
    // A tile that reacts to a release by switching the scene's touch off: the
    // scene still receives the same release.
    RecordingTargeted tile("tile", m_events);
    RecordingTargeted scene("scene", m_events);
    tile.step = [&](const std::string& phase, Touch* touch) {
        // Limited to touch 1, because the registration check below would fail on the second tap,
        // when the scene is really gone.
        if (phase == "ended" && touch->getId() == 1) {
            m_dispatcher->removeDelegate(&scene);
            // The removal is only noted during the dispatch, so the scene counts as registered
            // until the event is over.
            EXPECT_TRUE(m_dispatcher->isDelegateRegistered(&scene));
        }
    };
    m_dispatcher->addTargetedDelegate(&scene, 1, true);
    m_dispatcher->addTargetedDelegate(&tile, 0, false);
    tap(1);
    tap(2);
    EXPECT_EQ(m_events, (Events{"tile began 1", "scene began 1", "tile ended 1", "scene ended 1",
                                "tile began 2", "tile ended 2"}));
    EXPECT_FALSE(m_dispatcher->isDelegateRegistered(&scene));
}

// The removal waits until the "moved" event has reached everyone, B included. A still has a claim
// on the touch at that point, so it gets one cancel and then nothing, while B follows the touch to
// its end.
TEST_F(TouchDispatcherTest, DelegateRemovingItselfMidTouchGetsTheEventThenOneCancel) {
    RecordingTargeted a("A", m_events);
    RecordingTargeted b("B", m_events);
    a.step = [&](const std::string& phase, Touch*) {
        if (phase == "moved") {
            // The cancel that follows comes in as another phase, so it does not run the removal a
            // second time.
            m_dispatcher->removeDelegate(&a);
        }
    };
    m_dispatcher->addTargetedDelegate(&b, 1, false);
    m_dispatcher->addTargetedDelegate(&a, 0, false);
    began(1);
    moved(1);
    moved(1);
    ended(1);
    EXPECT_EQ(m_events, (Events{"A began 1", "B began 1", "A moved 1", "B moved 1", "A cancelled 1", "B moved 1",
                                "B ended 1"}));
}

// The end closes the claim before the removal is carried out, so there is nothing left to cancel.
TEST_F(TouchDispatcherTest, RemovalDuringTheEndOfItsOwnTouchSendsNoCancel) {
    RecordingTargeted a("A", m_events);
    a.step = [&](const std::string& phase, Touch*) {
        if (phase == "ended") {
            m_dispatcher->removeDelegate(&a);
        }
    };
    m_dispatcher->addTargetedDelegate(&a, 0, true);
    tap(1);
    EXPECT_EQ(m_events, (Events{"A began 1", "A ended 1"}));
    EXPECT_FALSE(m_dispatcher->isDelegateRegistered(&a));
}

// Touch 1 is still offered to A and then B. Only touch 2 sees B in front with its new priority of
// -1.
TEST_F(TouchDispatcherTest, PriorityChangeDuringDispatchAppliesToTheNextEvent) {
    RecordingTargeted a("A", m_events);
    RecordingTargeted b("B", m_events);
    a.step = [&](const std::string& phase, Touch*) {
        if (phase == "began") {
            m_dispatcher->setPriority(-1, &b);
        }
    };
    m_dispatcher->addTargetedDelegate(&a, 0, false);
    m_dispatcher->addTargetedDelegate(&b, 1, false);
    began(1);
    a.step = nullptr;
    began(2);
    EXPECT_EQ(m_events, (Events{"A began 1", "B began 1", "B began 2", "A began 2"}));
}

// The pair of calls cancels out as far as the claim is concerned: B gets no cancel and still
// receives the end of touch 1.
TEST_F(TouchDispatcherTest, RemovedAndAddedAgainWithinADispatchKeepsItsClaims) {
    RecordingTargeted a("A", m_events);
    RecordingTargeted b("B", m_events);
    a.step = [&](const std::string& phase, Touch*) {
        if (phase == "moved") {
            m_dispatcher->removeDelegate(&b);
            m_dispatcher->addTargetedDelegate(&b, 2, false);
        }
    };
    m_dispatcher->addTargetedDelegate(&a, 0, false);
    m_dispatcher->addTargetedDelegate(&b, 1, false);
    began(1);
    moved(1);
    ended(1);
    EXPECT_EQ(m_events, (Events{"A began 1", "B began 1", "A moved 1", "B moved 1", "A ended 1", "B ended 1"}));
    // The new registration does bring its own priority, unlike a repeated one without a removal in
    // between.
    EXPECT_EQ(m_dispatcher->getPriority(&b), 2);
}

// B would come first and swallow if it were kept, but the removal within the same event undoes the
// registration before it counts.
TEST_F(TouchDispatcherTest, AddedAndRemovedWithinADispatchIsNeverRegistered) {
    RecordingTargeted a("A", m_events);
    RecordingTargeted b("B", m_events);
    a.step = [&](const std::string& phase, Touch*) {
        if (phase == "began") {
            m_dispatcher->addTargetedDelegate(&b, -1, true);
            m_dispatcher->removeDelegate(&b);
        }
    };
    m_dispatcher->addTargetedDelegate(&a, 0, false);
    began(1);
    EXPECT_FALSE(m_dispatcher->isDelegateRegistered(&b));
}

// Both delegates claim both touches, since A does not swallow. Outside a dispatch the removal acts
// at once, and A is told about each open touch in turn.
TEST_F(TouchDispatcherTest, RemovingAClaimantCancelsEachClaimedTouchAtOnceAndNothingMore) {
    RecordingTargeted a("A", m_events);
    RecordingTargeted b("B", m_events);
    RecordingStandard standard("S", m_events);
    m_dispatcher->addTargetedDelegate(&a, 0, false);
    m_dispatcher->addTargetedDelegate(&b, 1, true);
    m_dispatcher->addStandardDelegate(&standard, 0);
    began(1);
    began(2);
    m_events.clear();
    m_dispatcher->removeDelegate(&a);
    EXPECT_EQ(m_events, (Events{"A cancelled 1", "A cancelled 2"}));
    m_events.clear();
    moved(1);
    ended(2);
    // B keeps its own claims, and the standard delegate still gets nothing, because B swallowed
    // these touches when they began.
    EXPECT_EQ(m_events, (Events{"B moved 1", "B ended 2"}));
}

// The cancel handler runs inside the removal and registers B there. That registration has to be in
// force when touch 2 begins, although no touch event came in between.
TEST_F(TouchDispatcherTest, ChangesMadeWhileCancellingAreAppliedToo) {
    RecordingTargeted a("A", m_events);
    RecordingTargeted b("B", m_events);
    a.step = [&](const std::string& phase, Touch*) {
        if (phase == "cancelled") {
            m_dispatcher->addTargetedDelegate(&b, 0, true);
        }
    };
    m_dispatcher->addTargetedDelegate(&a, 0, true);
    began(1);
    m_dispatcher->removeDelegate(&a);
    began(2);
    EXPECT_EQ(m_events, (Events{"A began 1", "A cancelled 1", "B began 2"}));
}

TEST_F(TouchDispatcherTest, StandardDelegatesGetTheUnswallowedTouchesOfOneEventTogether) {
    RecordingStandard standard("S", m_events);
    // Swallows only the touch with id 2.
    class SwallowSecond : public TargetedTouchDelegate {
    public:
        explicit SwallowSecond(Events& events) : m_events(events) {}
        bool onTouchBegan(Touch* touch) override {
            m_events.push_back("swallow? " + std::to_string(touch->getId()));
            // Claims touch 2 alone. Together with the swallowing registration below, this takes
            // exactly that touch out of the event.
            return touch->getId() == 2;
        }

    private:
        Events& m_events;
    } swallowSecond(m_events);
    m_dispatcher->addTargetedDelegate(&swallowSecond, 0, true);
    m_dispatcher->addStandardDelegate(&standard, 0);
    const int ids[] = {1, 2, 3};
    const float xs[] = {1.f, 2.f, 3.f};
    const float ys[] = {1.f, 2.f, 3.f};
    // All three touches are offered to the targeted delegate before the standard one is called,
    // once, with the two that remain.
    m_dispatcher->touchesBegan(3, ids, xs, ys);
    EXPECT_EQ(m_events, (Events{"swallow? 1", "swallow? 2", "swallow? 3", "S began 1,3"}));
}

// Moves and ends of unknown pointers, a second begin of an active one and a second cancel cause no
// call and leave no touch behind.
TEST_F(TouchDispatcherTest, UnusualPointerSequencesAreIgnored) {
    RecordingTargeted a("A", m_events);
    m_dispatcher->addTargetedDelegate(&a, 0, false);
    moved(7);
    ended(7);
    began(1);
    began(1);
    cancelled(1);
    cancelled(1);
    EXPECT_EQ(m_events, (Events{"A began 1", "A cancelled 1"}));
    EXPECT_EQ(m_dispatcher->getActiveTouchCount(), 0u);
}

TEST_F(TouchDispatcherTest, PointersBeyondTheLimitAreIgnored) {
    RecordingTargeted a("A", m_events);
    m_dispatcher->addTargetedDelegate(&a, 0, false);
    // Twelve pointers are sent, and the test needs a limit from 4 to 11: pointer 3 has to be among
    // the accepted and pointer 11 among the refused.
    for (int id = 0; id < 12; ++id) {
        began(id);
    }
    EXPECT_EQ(m_dispatcher->getActiveTouchCount(), TouchDispatcher::kMaxTouches);
    EXPECT_EQ(m_events.size(), TouchDispatcher::kMaxTouches);
    // A refused pointer is not tracked at all, so it cannot be looked up.
    EXPECT_EQ(m_dispatcher->findTouch(11), nullptr);
    // Frees one place, after which pointer 11 is accepted when it begins again.
    ended(3);
    began(11);
    EXPECT_EQ(m_events.back(), "A began 11");
}

// Touch 1 ends while dispatching is off, so its claim disappears without an end or a cancel. Touch
// 2 stays down throughout, and A's claim on it works again afterwards.
TEST_F(TouchDispatcherTest, WhileSwitchedOffNothingIsDeliveredAndClaimsOnEndedTouchesLapse) {
    RecordingTargeted a("A", m_events);
    RecordingStandard standard("S", m_events);
    m_dispatcher->addTargetedDelegate(&a, 0, true);
    m_dispatcher->addStandardDelegate(&standard, 0);
    began(1);
    began(2);
    m_dispatcher->setDispatchEvents(false);
    moved(1, 50.f, 60.f);
    ended(1);
    // A is never offered this touch, so nobody claims it, and its later move goes to the standard
    // delegate even though A would have swallowed it.
    began(3);
    m_dispatcher->setDispatchEvents(true);
    moved(2);
    moved(3);
    ended(2);
    EXPECT_EQ(m_events, (Events{"A began 1", "A began 2", "A moved 2", "S moved 3", "A ended 2"}));
}

// Switching dispatching off stops the calls, not the tracking. With a frame height of 768, y = 700
// becomes 68 and y = 640 becomes 128.
TEST_F(TouchDispatcherTest, TouchesKeepFollowingThePointerWhileSwitchedOff) {
    m_dispatcher->setDispatchEvents(false);
    began(4, 100.f, 700.f);
    moved(4, 130.f, 640.f);
    const Touch* touch = m_dispatcher->findTouch(4);
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->getLocation(), Vec2(130.f, 128.f));
    // After a single move the previous location is the place where the touch began.
    EXPECT_EQ(touch->getPreviousLocation(), Vec2(100.f, 68.f));
    EXPECT_EQ(touch->getStartLocation(), Vec2(100.f, 68.f));
}

TEST_F(TouchDispatcherTest, ConvertsViewPixelsToGLPointsForEveryPhase) {
    // Positions in began and moved are view pixels with y pointing down; the expected ones are GL
    // points with y pointing up.
    struct Case {
        const char* name;
        float frameWidth;
        float frameHeight;
        float designWidth; // 0: no design resolution set
        float designHeight;
        Vec2 began;
        Vec2 moved;
        Vec2 expectedStart;
        Vec2 expectedLocation;
    };
    // Y is flipped within the frame and then each axis is scaled by design size over frame size.
    // In the last row x is halved and y quartered, so the pixel (100, 200) becomes 50 and (1000 -
    // 200) / 4 = 200.
    const std::vector<Case> cases = {
        {"one point per pixel flips y", 1024.f, 768.f, 0.f, 0.f, {0.f, 0.f}, {100.f, 700.f}, {0.f, 768.f},
         {100.f, 68.f}},
        {"design equal to frame", 2048.f, 1536.f, 2048.f, 1536.f, {2048.f, 1536.f}, {10.f, 6.f}, {2048.f, 0.f},
         {10.f, 1530.f}},
        {"exact fit halves a double-size frame", 2048.f, 1536.f, 1024.f, 768.f, {200.f, 1536.f}, {1000.f, 36.f},
         {100.f, 0.f}, {500.f, 750.f}},
        {"exact fit stretches each axis on its own", 1000.f, 1000.f, 500.f, 250.f, {100.f, 200.f}, {500.f, 0.f},
         {50.f, 200.f}, {250.f, 250.f}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        GLView& view = GLView::getInstance();
        // Clears the design resolution of the previous row, which would otherwise still apply to a
        // row that sets none.
        view.resetForTests();
        view.setFrameSize(row.frameWidth, row.frameHeight);
        if (row.designWidth > 0.f) {
            view.setDesignResolutionSize(row.designWidth, row.designHeight, ResolutionPolicy::ExactFit);
        }
        Touch* seen = nullptr;
        RecordingTargeted a("A", m_events);
        a.step = [&](const std::string& phase, Touch* touch) {
            if (phase == "began") {
                // Kept from the first phase only. The checks after the move therefore also show
                // that the dispatcher updates this same object. No end is sent, so the touch is
                // still active when it is read.
                seen = touch;
            }
        };
        m_dispatcher = std::make_unique<TouchDispatcher>();
        m_dispatcher->addTargetedDelegate(&a, 0, true);
        began(9, row.began.x, row.began.y);
        moved(9, row.moved.x, row.moved.y);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen->getId(), 9);
        EXPECT_EQ(seen->getStartLocation(), row.expectedStart);
        EXPECT_EQ(seen->getPreviousLocation(), row.expectedStart);
        EXPECT_EQ(seen->getLocation(), row.expectedLocation);
        EXPECT_EQ(seen->getDelta(), row.expectedLocation - row.expectedStart);
        EXPECT_EQ(seen->getStartLocationInView(), row.began);
        EXPECT_EQ(seen->getLocationInView(), row.moved);
        // Done before the local delegate goes out of scope, as the dispatcher still points to it.
        m_dispatcher.reset();
    }
}

// Delegates may recognise a touch by its address from begin to end. The stored pointers are only
// compared, not followed, since the touch is over by then.
TEST_F(TouchDispatcherTest, SameTouchObjectComesWithEveryPhaseOfOneTouch) {
    std::vector<const Touch*> seen;
    RecordingTargeted a("A", m_events);
    a.step = [&](const std::string&, Touch* touch) { seen.push_back(touch); };
    m_dispatcher->addTargetedDelegate(&a, 0, true);
    began(1);
    moved(1);
    ended(1);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[1], seen[2]);
}

TEST_F(TouchDispatcherTest, ReferenceCountedDelegateStaysAliveWhileRegistered) {
    bool isDestroyed = false;
    auto* delegate = new RefDelegate(isDestroyed);
    m_dispatcher->addTargetedDelegate(delegate, 0, true);
    // Gives up the creator's reference, leaving the dispatcher's own as the only one.
    delegate->release();
    EXPECT_FALSE(isDestroyed);
    began(1);
    // Touch 1 is still claimed, so the removal has an open claim to settle as well as a reference
    // to drop. The delegate is gone as soon as it returns.
    m_dispatcher->removeDelegate(delegate);
    EXPECT_TRUE(isDestroyed);
}

// Differs from removing delegates one by one: the current event stops at once, so B misses the
// move, and the open claims of both end without a cancel.
TEST_F(TouchDispatcherTest, RemovingAllDelegatesInsideADispatchIsSafeAndSilent) {
    RecordingTargeted a("A", m_events);
    RecordingTargeted b("B", m_events);
    a.step = [&](const std::string& phase, Touch*) {
        if (phase == "moved") {
            m_dispatcher->removeAllDelegates();
        }
    };
    m_dispatcher->addTargetedDelegate(&a, 0, false);
    m_dispatcher->addTargetedDelegate(&b, 1, false);
    began(1);
    moved(1);
    ended(1);
    EXPECT_EQ(m_events, (Events{"A began 1", "B began 1", "A moved 1"}));
    EXPECT_FALSE(m_dispatcher->isDelegateRegistered(&a));
    EXPECT_FALSE(m_dispatcher->isDelegateRegistered(&b));
}

} // namespace

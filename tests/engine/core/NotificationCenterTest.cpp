/*
 * Checks which observers a post reaches, in what order, and what happens when callbacks change the
 * list while a post is walking it. Callbacks append short strings to a shared event list, and the
 * tests compare that whole list, so a missing, extra or misplaced call shows up. A target and a
 * name together identify an observer; an optional object narrows it to posts carrying that object.
 */
#include "engine/core/NotificationCenter.h"

#include "engine/base/Ref.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::NotificationCenter;
using engine::Ref;

using Events = std::vector<std::string>;

class Payload : public Ref {};

class NotificationCenterTest : public ::testing::Test {
protected:
    // A callback that records "<who> <name>".
    NotificationCenter::Callback recorder(const std::string& who, const std::string& name) {
        // The strings are copied into the closure because it runs long after the arguments of
        // recorder() are gone.
        return [this, who, name](Ref*) { m_events.push_back(who + " " + name); };
    }

    NotificationCenter m_center;
    Events m_events;
    // Only the addresses of these three serve, as observer targets; their values are not read.
    int m_a = 0;
    int m_b = 0;
    int m_c = 0;
};

TEST_F(NotificationCenterTest, DeliversToObserversOfThatNameInRegistrationOrder) {
    m_center.addObserver(&m_b, "come_to_foreground", recorder("b", "fg"));
    m_center.addObserver(&m_a, "come_to_background", recorder("a", "bg"));
    m_center.addObserver(&m_a, "come_to_foreground", recorder("a", "fg"));
    // The same target and name are already registered, so this call changes nothing: the first
    // callback stays and "a duplicate" is not recorded.
    m_center.addObserver(&m_a, "come_to_foreground", recorder("a", "duplicate"));
    m_center.postNotification("come_to_foreground");
    m_center.postNotification("nobody_listens");
    EXPECT_EQ(m_events, (Events{"b fg", "a fg"}));
}

TEST_F(NotificationCenterTest, ObjectFilterLetsOnlyPostsWithThatObjectThrough) {
    Payload wanted;
    Payload other;
    Ref* received = nullptr;
    // The last argument is the filter. The observer of m_b has none and so hears all three posts,
    // including the one with a null object.
    m_center.addObserver(&m_a, "n", [&](Ref* object) { received = object; }, &wanted);
    m_center.addObserver(&m_b, "n", recorder("b", "n"));

    struct Case {
        const char* name;
        Ref* posted;
        Ref* expectedAtA;
    };
    const std::vector<Case> cases = {
        {"no object", nullptr, nullptr},
        {"another object", &other, nullptr},
        {"the filtered object", &wanted, &wanted},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Cleared for each row, so that a pointer left by an earlier post can't pass for a
        // delivery.
        received = nullptr;
        m_events.clear();
        m_center.postNotification("n", row.posted);
        EXPECT_EQ(received, row.expectedAtA);
        EXPECT_EQ(m_events, Events{"b n"});
    }
}

TEST_F(NotificationCenterTest, ObserverRemovedDuringAPostBeforeItsTurnIsSkipped) {
    m_center.addObserver(&m_a, "n", [this](Ref*) {
        m_events.push_back("a n");
        // Removes one observer that is still to come and the one now running. The walk must skip
        // m_b yet still reach m_c, so the removals may not shift the entries under it.
        m_center.removeObserver(&m_b, "n");
        m_center.removeObserver(&m_a, "n");
    });
    m_center.addObserver(&m_b, "n", recorder("b", "n"));
    m_center.addObserver(&m_c, "n", recorder("c", "n"));
    m_center.postNotification("n");
    m_center.postNotification("n");
    EXPECT_EQ(m_events, (Events{"a n", "c n", "c n"}));
    EXPECT_EQ(m_center.getObserverCount(), 1u);
}

TEST_F(NotificationCenterTest, ObserverAddedDuringAPostWaitsForTheNextPost) {
    m_center.addObserver(&m_a, "n", [this](Ref*) {
        m_events.push_back("a n");
        // Runs in both posts. The first adds m_b too late for that post; in the second the pair
        // already exists, so the call is ignored and "b n" appears once.
        m_center.addObserver(&m_b, "n", recorder("b", "n"));
    });
    m_center.postNotification("n");
    m_center.postNotification("n");
    EXPECT_EQ(m_events, (Events{"a n", "a n", "b n"}));
}

TEST_F(NotificationCenterTest, TargetRemovingAllItsObserversDuringAPostStopsAtOnce) {
    m_center.addObserver(&m_a, "n", [this](Ref*) {
        m_events.push_back("a n");
        // The count of 2 covers the entry now running for "n" and the one for "n2", which is why
        // the later post of "n2" records nothing.
        EXPECT_EQ(m_center.removeAllObservers(&m_a), 2u);
    });
    m_center.addObserver(&m_b, "n", recorder("b", "n"));
    m_center.addObserver(&m_a, "n2", recorder("a", "n2"));
    m_center.postNotification("n");
    m_center.postNotification("n2");
    EXPECT_EQ(m_events, (Events{"a n", "b n"}));
    EXPECT_FALSE(m_center.hasObserver(&m_a, "n"));
    EXPECT_TRUE(m_center.hasObserver(&m_b, "n"));
}

TEST_F(NotificationCenterTest, ObserverRemovedAndAddedAgainDuringAPostIsCalledOnceByThatPost) {
    m_center.addObserver(&m_a, "n", [this](Ref*) {
        m_events.push_back("a n");
        // The closure still reads its captured pointer after removing itself, so its entry has to
        // outlast the call. The removed entry must not count as a duplicate either, or the next
        // line would add nothing.
        m_center.removeObserver(&m_a, "n");
        m_center.addObserver(&m_a, "n", recorder("a", "again"));
    });
    m_center.postNotification("n");
    m_center.postNotification("n");
    EXPECT_EQ(m_events, (Events{"a n", "a again"}));
}

TEST_F(NotificationCenterTest, NestedPostsDeliverAndRemovalsWaitForTheOuterPost) {
    m_center.addObserver(&m_a, "outer", [this](Ref*) {
        m_events.push_back("a outer");
        m_center.postNotification("inner");
    });
    m_center.addObserver(&m_b, "inner", [this](Ref*) {
        m_events.push_back("b inner");
        // Removes an observer of the outer post from within the inner one. When the inner post
        // ends, the outer walk is still under way and has to skip m_c, leaving 2 observers.
        m_center.removeObserver(&m_c, "outer");
    });
    m_center.addObserver(&m_c, "outer", recorder("c", "outer"));
    m_center.postNotification("outer");
    EXPECT_EQ(m_events, (Events{"a outer", "b inner"}));
    EXPECT_EQ(m_center.getObserverCount(), 2u);
}

TEST_F(NotificationCenterTest, ObserverWithoutTargetOrCallbackIsRefusedWithALogLine) {
    testing_support::LogCapture logs;
    m_center.addObserver(nullptr, "n", recorder("x", "n"));
    m_center.addObserver(&m_a, "n", nullptr);
    m_center.postNotification("n");
    EXPECT_TRUE(m_events.empty());
    EXPECT_EQ(m_center.getObserverCount(), 0u);
    EXPECT_TRUE(logs.contains("addObserver", "NotificationCenter"));
}

} // namespace

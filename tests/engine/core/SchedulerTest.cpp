/*
 * Drives the scheduler by hand with chosen frame times and checks when timers and per-frame
 * updates run. Timers are keyed by target and name, use their first update only to start their
 * clock, and then accumulate time; per-frame updates run from the first update on, in priority
 * order and ahead of timers. The remaining tests cover changes made from inside callbacks,
 * pausing, how long targets are kept alive, refused calls and work handed over from another
 * thread. Targets released by the scheduler go through the autorelease pool, so destruction shows
 * only after a drain.
 */
#include "engine/core/Scheduler.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using engine::RefPtr;
using engine::Scheduler;

// A plain reference-counted target that notes its destruction.
class Target : public engine::Ref {
public:
    // Autoreleased, like every engine object.
    static Target* create(bool* isDestroyed = nullptr) {
        // A new target starts with one reference, which autorelease() hands to the pool. Tests
        // that want to drop that reference themselves use the constructor and release() instead.
        auto* target = new Target(isDestroyed);
        target->autorelease();
        return target;
    }
    explicit Target(bool* isDestroyed = nullptr) : m_isDestroyed(isDestroyed) {}
    ~Target() override {
        if (m_isDestroyed != nullptr) {
            *m_isDestroyed = true;
        }
    }

private:
    // Points at a local of the test, so such a target must be destroyed before the test returns;
    // the tests that pass a flag drain the pool themselves.
    bool* m_isDestroyed; // not owned
};

class SchedulerTest : public ::testing::Test {
protected:
    SchedulerTest() : m_scheduler(Scheduler::create()) {}
    void TearDown() override {
        // Unscheduling comes first because it hands targets to the pool, which the drain then
        // empties before the next test.
        m_scheduler->unscheduleAll();
        engine::AutoreleasePool::getInstance().drain();
    }

    // Runs the frames and returns the indices of the frames in which `fired` grew.
    std::vector<int> framesThatFired(const std::vector<float>& deltas, const int& fired) {
        std::vector<int> frames;
        for (std::size_t i = 0; i < deltas.size(); ++i) {
            const int before = fired;
            m_scheduler->update(deltas[i]);
            // Compares counts instead of adding them up, so a frame is listed once however often
            // the callback ran in it.
            if (fired != before) {
                frames.push_back(static_cast<int>(i));
            }
        }
        return frames;
    }

    RefPtr<Scheduler> m_scheduler;
    RefPtr<Target> m_target{Target::create()};
};

// The first update starts the clock and adds no time. After that a timer fires once the
// accumulated time is within 1 ms of its interval, at most once per update, and carries any excess
// over, up to one interval.
TEST_F(SchedulerTest, TimersFireByTheToleranceAndRemainderRule) {
    struct Row {
        const char* name;
        float interval;
        // Counts firings after the first, so 2 gives three in total.
        unsigned int repeat;
        float delay;
        std::vector<float> deltas;
        std::vector<int> expectedFrames;
    };
    const float f = 1.f / 60.f;
    // With 0.3 s and 0.2 s frames, frame 2 reaches 0.4 and keeps 0.1, so frame 3 reaches 0.3 and
    // fires too. After the 1 s stall the 0.9 left is cut to 0.1, so the next 0.01 fires and leaves
    // 0.01. A shortfall is forgiven, not carried: in the second row the five counted frames add up
    // to 1.2 ms too little, which would otherwise miss the last firing. With a delay of 1 s and an
    // interval of 0.5 s, the first firing comes at 1 s and not at 1.5 s.
    const std::vector<Row> rows = {
        {"1/60 s at exactly 60 Hz fires on every frame after the first",
         f, Scheduler::kRepeatForever, 0.f, {f, f, f, f, f, f}, {1, 2, 3, 4, 5}},
        {"1/60 s with frames a little short or long still fires every frame",
         f, Scheduler::kRepeatForever, 0.f, {f, f - 0.0008f, f + 0.0008f, f - 0.0009f, f + 0.0002f, f - 0.0005f},
         {1, 2, 3, 4, 5}},
        {"a frame more than 1 ms short of the interval does not fire",
         f, Scheduler::kRepeatForever, 0.f, {f, f - 0.002f, f}, {2}},
        {"interval 0 fires on every update from the second",
         0.f, Scheduler::kRepeatForever, 0.f, {0.1f, 0.5f, 0.f, 0.01f}, {1, 2, 3}},
        {"the remainder is kept: 0.3 s in 0.2 s frames",
         0.3f, Scheduler::kRepeatForever, 0.f, {0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f}, {2, 3, 5, 6}},
        {"a long stall fires once and keeps at most one interval",
         0.1f, Scheduler::kRepeatForever, 0.f, {0.f, 1.0f, 0.01f, 0.01f, 0.09f}, {1, 2, 4}},
        {"repeat counts the firings after the first",
         0.1f, 2, 0.f, {0.f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, {1, 2, 3}},
        {"a delay comes before the first firing, then the interval",
         0.5f, 1, 1.f, {0.f, 0.5f, 0.5f, 0.25f, 0.25f, 0.5f}, {2, 4}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int fired = 0;
        m_scheduler->schedule([&fired](float) { ++fired; }, m_target.get(), "timer", row.interval, row.repeat,
                              row.delay, false);
        EXPECT_EQ(framesThatFired(row.deltas, fired), row.expectedFrames);
        // Timers with a finite repeat have already removed themselves, and unscheduling an absent
        // key logs. Those still running must go, since scheduling "timer" again would keep the
        // accumulated time and spoil the next row.
        if (m_scheduler->isScheduled("timer", m_target.get())) {
            m_scheduler->unschedule("timer", m_target.get());
        }
    }
}

TEST_F(SchedulerTest, CallbackReceivesTheTimeAccumulatedSinceItsLastFiring) {
    std::vector<float> received;
    // The timer fires at 0.1 + 0.2 = 0.3 and carries 0.05 over. The next value is 0.05 + 0.1 + 0.1
    // = 0.25, so the carried part is contained in both values.
    m_scheduler->schedule([&received](float dt) { received.push_back(dt); }, m_target.get(), "t", 0.25f, false);
    for (float dt : {0.f, 0.1f, 0.2f, 0.1f, 0.1f}) {
        m_scheduler->update(dt);
    }
    ASSERT_EQ(received.size(), 2u);
    EXPECT_NEAR(received[0], 0.3f, 1e-5f);
    EXPECT_NEAR(received[1], 0.25f, 1e-5f);
}

TEST_F(SchedulerTest, ScheduleOnceFiresOnceAfterItsDelayAndRemovesItself) {
    int fired = 0;
    m_scheduler->scheduleOnce([&fired](float) { ++fired; }, m_target.get(), "once", 0.5f, false);
    // The first update only starts the clock; 0.3 is short of 0.5 and 0.6 passes it, hence index 2
    // and nothing later.
    EXPECT_EQ(framesThatFired({0.f, 0.3f, 0.3f, 0.3f, 0.3f}, fired), std::vector<int>{2});
    EXPECT_FALSE(m_scheduler->isScheduled("once", m_target.get()));
}

TEST_F(SchedulerTest, SchedulingAKeyAgainKeepsOneTimerAndItsAccumulatedTime) {
    int first = 0;
    int second = 0;
    m_scheduler->schedule([&first](float) { ++first; }, m_target.get(), "t", 1.f, false);
    m_scheduler->update(0.f);
    m_scheduler->update(0.6f);
    // Replaces the callback and interval but keeps the 0.6 s already gathered, so 0.2 s more
    // reaches the new 0.8. A fresh timer would have spent that update starting its clock.
    m_scheduler->schedule([&second](float) { ++second; }, m_target.get(), "t", 0.8f, false);
    m_scheduler->update(0.2f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(m_scheduler->getTimerCount(m_target.get()), 1u);
}

TEST_F(SchedulerTest, UnschedulingInsideACallbackStopsAtOnce) {
    struct Row {
        const char* name;
        bool isAll;
    };
    for (const Row& row : {Row{"the timer unschedules itself", false}, Row{"the timer unschedules its whole target", true}}) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> calls;
        // Raw pointers go into the closures: a counted reference to the scheduler inside a
        // callback it stores would keep both alive in a cycle.
        Scheduler* scheduler = m_scheduler.get();
        Target* target = m_target.get();
        const bool isAll = row.isAll;
        scheduler->schedule(
            [&calls, scheduler, target, isAll](float) {
                calls.push_back("first");
                if (isAll) {
                    // Has to stop "second" within this same update, although it comes later in the
                    // walk; the other branch leaves it running.
                    scheduler->unscheduleAllForTarget(target);
                } else {
                    scheduler->unschedule("first", target);
                }
            },
            target, "first", 0.f, false);
        scheduler->schedule([&calls](float) { calls.push_back("second"); }, target, "second", 0.f, false);
        scheduler->update(0.f);
        scheduler->update(0.1f);
        scheduler->update(0.1f);
        const std::vector<std::string> expected =
            isAll ? std::vector<std::string>{"first"} : std::vector<std::string>{"first", "second", "second"};
        EXPECT_EQ(calls, expected);
        // The surviving "second" holds a reference to this row's `calls`, so it must be gone
        // before the loop body ends.
        scheduler->unscheduleAllForTarget(target);
    }
}

TEST_F(SchedulerTest, AnUpdateUnscheduledByAnEarlierOneInTheSameFrameDoesNotRun) {
    std::vector<std::string> calls;
    RefPtr<Target> later(Target::create());
    Scheduler* scheduler = m_scheduler.get();
    Target* laterTarget = later.get();
    scheduler->scheduleUpdate(
        [&calls, scheduler, laterTarget](float) {
            calls.push_back("early");
            // The early update runs in both frames, and by the second one the later update is
            // gone; unscheduling it again would log.
            if (scheduler->hasUpdate(laterTarget)) {
                scheduler->unscheduleUpdate(laterTarget);
            }
        },
        m_target.get(), -1, false);
    // Priority 1 runs after -1, so in the first frame this update is still waiting its turn when
    // it is removed.
    scheduler->scheduleUpdate([&calls](float) { calls.push_back("later"); }, laterTarget, 1, false);
    scheduler->update(0.1f);
    scheduler->update(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "early"}));
}

TEST_F(SchedulerTest, TimersScheduledDuringAnUpdateStartCountingFromTheNextOne) {
    int late = 0;
    Scheduler* scheduler = m_scheduler.get();
    Target* target = m_target.get();
    // A timer with no delay still needs two updates, one to start its clock and one to fire.
    // "late" is created in the second and goes through the same two steps afterwards.
    scheduler->scheduleOnce(
        [&late, scheduler, target](float) {
            scheduler->schedule([&late](float) { ++late; }, target, "late", 0.f, false);
        },
        target, "starter", 0.f, false);
    scheduler->update(0.f);  // starts the starter's clock
    scheduler->update(0.1f); // the starter fires and schedules "late"
    EXPECT_EQ(late, 0);
    scheduler->update(0.1f); // starts late's clock
    EXPECT_EQ(late, 0);
    scheduler->update(0.1f);
    EXPECT_EQ(late, 1);
}

TEST_F(SchedulerTest, PausedTargetsNeitherFireNorAccumulate) {
    int fired = 0;
    m_scheduler->schedule([&fired](float) { ++fired; }, m_target.get(), "t", 0.5f, false);
    m_scheduler->update(0.f);
    m_scheduler->update(0.4f);
    m_scheduler->pauseTarget(m_target.get());
    // These 5 s are dropped entirely. The timer resumes with its 0.4 s, so 0.05 leaves it at 0.45
    // and the next 0.05 makes it fire.
    m_scheduler->update(5.f);
    EXPECT_EQ(fired, 0);
    m_scheduler->resumeTarget(m_target.get());
    m_scheduler->update(0.05f);
    EXPECT_EQ(fired, 0);
    m_scheduler->update(0.05f);
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, ANewTargetTakesThePausedStateItIsScheduledWith) {
    int fired = 0;
    m_scheduler->schedule([&fired](float) { ++fired; }, m_target.get(), "t", 0.f, true);
    // The target is already known and paused, so the false passed here does not wake it: neither
    // timer fires. The flag matters only for a target's first entry.
    m_scheduler->schedule([&fired](float) { ++fired; }, m_target.get(), "u", 0.f, false);
    m_scheduler->update(0.f);
    m_scheduler->update(0.1f);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(m_scheduler->isTargetPaused(m_target.get()));
}

TEST_F(SchedulerTest, UpdatesRunByPriorityBeforeTimersInSchedulingOrder) {
    std::vector<std::string> calls;
    RefPtr<Target> other(Target::create());
    RefPtr<Target> third(Target::create());
    // Keeps just the pointer, which is fine for the string literals passed in below.
    auto note = [&calls](const char* what) { return [&calls, what](float) { calls.push_back(what); }; };
    m_scheduler->schedule(note("timer A"), m_target.get(), "a", 0.f, false);
    m_scheduler->scheduleUpdate(note("update 5"), m_target.get(), 5, false);
    m_scheduler->schedule(note("timer B"), other.get(), "b", 0.f, false);
    m_scheduler->scheduleUpdate(note("update 0 first"), other.get(), 0, false);
    m_scheduler->scheduleUpdate(note("update 0 second"), third.get(), 0, false);
    RefPtr<Target> system(Target::create());
    // Scheduled last but expected first, so the order comes from the priority. Equal priorities
    // keep their scheduling order, as the two updates at 0 show.
    m_scheduler->scheduleUpdate(note("system"), system.get(), Scheduler::kPrioritySystem, false);
    m_scheduler->update(0.f);
    // The first update already ran the per-frame updates while the timers only started their
    // clocks, so its calls are dropped to compare one full frame.
    calls.clear();
    m_scheduler->update(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"system", "update 0 first", "update 0 second", "update 5", "timer A",
                                               "timer B"}));
    m_scheduler->unscheduleAll();
}

TEST_F(SchedulerTest, TheSchedulerKeepsTargetsAliveWhileTheyHaveTimers) {
    bool isDestroyed = false;
    auto* target = new Target(&isDestroyed);
    m_scheduler->schedule([](float) {}, target, "t", 1.f, false);
    m_scheduler->scheduleUpdate([](float) {}, target, 0, false);
    // Gives up the test's only reference; from here the scheduler's hold alone keeps the target
    // alive, and the pointer is valid only through it.
    target->release();
    EXPECT_FALSE(isDestroyed);

    m_scheduler->unschedule("t", target);
    m_scheduler->unscheduleUpdate(target);
    EXPECT_FALSE(isDestroyed); // handed to the pool, not destroyed under a running caller
    engine::AutoreleasePool::getInstance().drain();
    EXPECT_TRUE(isDestroyed);
}

TEST_F(SchedulerTest, ACallbackMayDropTheLastReferenceToItsOwnTarget) {
    bool isDestroyed = false;
    auto* target = new Target(&isDestroyed);
    Scheduler* scheduler = m_scheduler.get();
    // After the release below, the scheduler holds the last reference. The callback makes it let
    // go while the target's own timer is still running, so the target and the closure must survive
    // until the call returns.
    scheduler->schedule([scheduler, target](float) { scheduler->unscheduleAllForTarget(target); }, target, "t", 0.f,
                        false);
    target->release();
    scheduler->update(0.f);
    scheduler->update(0.1f);
    // The target is destroyed only by the drain that follows, so its pointer can still be passed
    // here.
    EXPECT_FALSE(scheduler->isScheduled("t", target));
    engine::AutoreleasePool::getInstance().drain();
    EXPECT_TRUE(isDestroyed);
}

TEST_F(SchedulerTest, BadCallsLogAndDoNothing) {
    struct Row {
        const char* name;
        std::function<void(Scheduler*, Target*)> act;
    };
    const std::vector<Row> rows = {
        {"unscheduling a key never scheduled", [](Scheduler* s, Target* t) { s->unschedule("nope", t); }},
        {"unscheduling an update never scheduled", [](Scheduler* s, Target* t) { s->unscheduleUpdate(t); }},
        {"scheduling without a target", [](Scheduler* s, Target*) { s->schedule([](float) {}, nullptr, "k", 0.f, false); }},
        {"scheduling without a callback", [](Scheduler* s, Target* t) { s->schedule(nullptr, t, "k", 0.f, false); }},
        {"a second update for one target",
         [](Scheduler* s, Target* t) {
             // The first call is valid and stays; the second is refused, even with another
             // priority, and supplies the log line.
             s->scheduleUpdate([](float) {}, t, 0, false);
             s->scheduleUpdate([](float) {}, t, 1, false);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new capture for each row, so one row's log line can't satisfy the check for the next.
        testing_support::LogCapture capture;
        const unsigned int references = m_target->getReferenceCount();
        row.act(m_scheduler.get(), m_target.get());
        EXPECT_GE(capture.count(), 1u);
        EXPECT_FALSE(m_scheduler->isScheduled("k", m_target.get()));
        EXPECT_LE(m_target->getReferenceCount(), references + 1); // at most the one update kept
        // Removes the update that the last row leaves behind; rows that were refused outright have
        // nothing to clear.
        m_scheduler->unscheduleAllForTarget(m_target.get());
    }
}

TEST_F(SchedulerTest, FunctionsHandedOverFromOtherThreadsRunAtTheStartOfTheNextUpdate) {
    std::vector<std::string> calls;
    m_scheduler->scheduleUpdate([&calls](float) { calls.push_back("update"); }, m_target.get(), 0, false);
    std::thread worker([this, &calls] {
        for (int i = 0; i < 3; ++i) {
            // The index is copied because the function runs after the loop has ended.
            m_scheduler->performFunctionInEngineThread([&calls, i] { calls.push_back("handed " + std::to_string(i)); });
        }
    });
    // After the join the three functions are queued but not run, so `calls` is only touched by the
    // test's thread and needs no lock.
    worker.join();
    EXPECT_TRUE(calls.empty());
    m_scheduler->update(0.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"handed 0", "handed 1", "handed 2", "update"}));
    m_scheduler->update(0.f);
    // Four entries from the first update plus one "update" from the second: handed-over functions
    // run once, in the order given and ahead of even the per-frame updates.
    EXPECT_EQ(calls.size(), 5u);
}

} // namespace

#pragma once

#include "engine/base/EngineThreadQueue.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Calls timers and per-frame updates once per frame, on the engine thread.
//
// Timers are keyed by (target, key). A timer fires when its accumulated time
// reaches its interval within 1 ms and keeps the remainder, never more than one
// interval, so a 1/60 s timer fires on every frame of a 60 Hz loop. The first
// update after scheduling only starts a timer's clock. At most one firing per
// timer per update; the callback receives the time accumulated since its
// previous firing. A timer with a delay fires first once the delay has passed,
// then every interval. `repeat` counts the firings after the first one
// (kRepeatForever: until unscheduled).
//
// Order within one update: functions handed over from other threads, then the
// per-target updates by priority (lower first; equal priorities in the order
// they were scheduled), then the timers in the order they were scheduled.
//
// Changes during an update are safe: something scheduled during an update
// starts in the next one; something unscheduled (even the running callback, or
// everything of its target) never fires again.
//
// Paused targets: their timers and updates neither fire nor accumulate. A new
// target takes the `paused` state given when it is first scheduled; a known
// target keeps its state.
//
// Ownership: the scheduler retains each target while it has a timer or an
// update; when they are unscheduled its reference goes to the autorelease pool,
// so a callback or a `cleanup` that drops the last other reference to its own
// target finishes safely. The director owns the
// scheduler. Engine-thread only, except `performFunctionInEngineThread`.
class Scheduler : public Ref, public EngineThreadQueue {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned int kRepeatForever = 0xffffffffu;
    // Per-target update priority of the engine's own systems (the action manager).
    static constexpr int kPrioritySystem = -2147483647 - 1;
    // A timer fires when its accumulated time is this close to its interval.
    static constexpr float kFiringTolerance = 0.001f;

    [[nodiscard]] static Scheduler* create();
    ~Scheduler() override;

    // Null targets and empty callbacks are refused with a log line.
    // Scheduling a (target, key) that exists keeps that timer and its
    // accumulated time and takes the new callback, interval, repeat and delay.
    void schedule(Callback callback, Ref* target, const std::string& key, float interval, unsigned int repeat,
                  float delay, bool paused);
    void schedule(Callback callback, Ref* target, const std::string& key, float interval, bool paused) {
        schedule(std::move(callback), target, key, interval, kRepeatForever, 0.f, paused);
    }
    // Fires once after `delay` seconds and removes itself.
    void scheduleOnce(Callback callback, Ref* target, const std::string& key, float delay, bool paused) {
        schedule(std::move(callback), target, key, 0.f, 0, delay, paused);
    }
    // Unscheduling what is not scheduled logs and does nothing.
    void unschedule(const std::string& key, Ref* target);
    [[nodiscard]] bool isScheduled(const std::string& key, const Ref* target) const;

    // One update callback per target, every frame. A second one for the same
    // target is refused with a log line.
    void scheduleUpdate(Callback callback, Ref* target, int priority, bool paused);
    void unscheduleUpdate(Ref* target);
    [[nodiscard]] bool hasUpdate(const Ref* target) const;

    // Every timer and the update of the target (nothing scheduled is fine).
    void unscheduleAllForTarget(Ref* target);
    // Every timer and every update, the engine's own included.
    void unscheduleAll();

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    [[nodiscard]] bool isTargetPaused(const Ref* target) const;

    // Thread-safe: `function` runs on the engine thread at the start of the
    // next update, in the order handed over.
    void performFunctionInEngineThread(std::function<void()> function) override;

    // One frame of `dt` seconds.
    void update(float dt);

    // Number of live timers of a target (diagnostics and tests).
    [[nodiscard]] std::size_t getTimerCount(const Ref* target) const;

protected:
    Scheduler() = default;

private:
    struct TargetState {
        bool isPaused = false;
        std::size_t entries = 0;
    };
    struct Timer {
        Ref* target = nullptr;        // retained while the timer lives
        TargetState* state = nullptr; // the target's entry in m_targets
        std::string key;
        Callback callback;
        float interval = 0.f;
        float delay = 0.f;
        unsigned int repeat = 0;
        unsigned int firings = 0;
        float elapsed = 0.f;
        bool hasStarted = false;
        bool isDelayPending = false;
        bool isDead = false;
    };
    struct UpdateEntry {
        Ref* target = nullptr;        // retained while the entry lives
        TargetState* state = nullptr; // the target's entry in m_targets
        Callback callback;
        int priority = 0;
        std::uint64_t order = 0;
        bool isDead = false;
    };

    void runHandedOverFunctions();
    void runUpdates(float dt);
    void runTimers(float dt);
    void advanceTimer(Timer& timer, float dt);
    void fireTimer(Timer& timer, float elapsed);
    void killTimer(Timer& timer);
    void killUpdate(UpdateEntry& entry);
    void removeDeadEntries();
    void joinPendingEntries();
    void insertUpdateSorted(UpdateEntry entry);
    // Entries of an unordered map keep their address, so timers point at them.
    TargetState* addTargetEntry(Ref* target, bool paused);
    void dropTargetEntry(Ref* target);
    [[nodiscard]] Timer* findTimer(const std::string& key, const Ref* target);
    [[nodiscard]] const Timer* findTimer(const std::string& key, const Ref* target) const;
    [[nodiscard]] UpdateEntry* findUpdate(const Ref* target);
    [[nodiscard]] const UpdateEntry* findUpdate(const Ref* target) const;

    std::vector<Timer> m_timers;
    std::vector<UpdateEntry> m_updates;
    // Scheduled during an update; joined when it ends, so the running
    // callbacks are never moved.
    std::vector<Timer> m_pendingTimers;
    std::vector<UpdateEntry> m_pendingUpdates;
    std::unordered_map<const Ref*, TargetState> m_targets;
    std::uint64_t m_nextUpdateOrder = 0;
    bool m_isUpdating = false;
    bool m_hasDeadEntries = false;

    std::mutex m_handOverMutex;
    std::vector<std::function<void()>> m_handedOver;
    std::vector<std::function<void()>> m_running;
};

} // namespace engine

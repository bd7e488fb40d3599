/*
 * Calls callbacks every frame or at intervals, and runs functions handed over by other threads.
 * update takes the handed-over functions first, then the per-target updates by priority, then the
 * timers. While m_isUpdating is set, m_updates and m_timers neither grow nor shrink: additions
 * wait in the pending lists and removals only mark entries dead, until the end of update joins and
 * sweeps them. Each entry owns one retain on its target and one count in m_targets, and
 * removeDeadEntries gives both back.
 */
#include "engine/core/Scheduler.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

namespace {

constexpr const char* kLogTag = "Scheduler";

} // namespace

Scheduler* Scheduler::create() {
    auto* scheduler = new Scheduler();
    // The caller has to retain the result to keep it beyond the next drain of the pool; the
    // director does so through its RefPtr.
    scheduler->autorelease();
    return scheduler;
}

Scheduler::~Scheduler() {
    unscheduleAll();
}

// --- Timers -----------------------------------------------------------------------

void Scheduler::schedule(Callback callback, Ref* target, const std::string& key, float interval,
                         unsigned int repeat, float delay, bool paused) {
    if (target == nullptr || !callback) {
        log(LogPriority::Warn, kLogTag, "schedule \"%s\": needs a target and a callback; ignored", key.c_str());
        return;
    }
    // Negative times count as 0, and a timer with interval 0 fires on every update once its clock
    // has started and any delay is over.
    interval = std::max(interval, 0.f);
    delay = std::max(delay, 0.f);

    if (Timer* existing = findTimer(key, target)) {
        // Outside an update the entry is edited in place and keeps its accumulated time, its
        // firing count and its paused state. With 0.4 s gathered, a change of interval from 1 to
        // 0.5 makes it fire after 0.1 s more.
        if (!m_isUpdating) {
            existing->callback = std::move(callback);
            existing->interval = interval;
            existing->repeat = repeat;
            existing->delay = delay;
            return;
        }
        // The existing timer may be the one running now: its callback must not
        // be replaced under it. A fresh entry carries the accumulated time on.
        Timer replacement;
        replacement.elapsed = existing->elapsed;
        replacement.hasStarted = existing->hasStarted;
        replacement.firings = existing->firings;
        // A new delay matters only if the old one has not run out yet.
        replacement.isDelayPending = existing->isDelayPending && delay > 0.f;
        // The dead entry stays in its list until the sweep, but findTimer passes over it, so the
        // key now leads to the replacement.
        killTimer(*existing);
        replacement.target = target;
        replacement.key = key;
        replacement.callback = std::move(callback);
        replacement.interval = interval;
        replacement.repeat = repeat;
        replacement.delay = delay;
        // The old entry is still counted, so the target's state exists and `paused` has no effect
        // here. The count rises from 1 to 2, say, and the sweep takes it back to 1.
        replacement.state = addTargetEntry(target, paused);
        target->retain();
        // `existing` may itself lie in m_pendingTimers, which this push can move, so it must not
        // be used afterwards.
        m_pendingTimers.push_back(std::move(replacement));
        return;
    }

    Timer timer;
    timer.target = target;
    timer.key = key;
    timer.callback = std::move(callback);
    timer.interval = interval;
    timer.repeat = repeat;
    timer.delay = delay;
    timer.isDelayPending = delay > 0.f;
    timer.state = addTargetEntry(target, paused);
    target->retain();
    if (m_isUpdating) {
        m_pendingTimers.push_back(std::move(timer));
    } else {
        m_timers.push_back(std::move(timer));
    }
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    Timer* timer = findTimer(key, target);
    if (timer == nullptr) {
        log(LogPriority::Warn, kLogTag, "unschedule \"%s\": not scheduled; ignored", key.c_str());
        return;
    }
    killTimer(*timer);
    removeDeadEntries();
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    return findTimer(key, target) != nullptr;
}

std::size_t Scheduler::getTimerCount(const Ref* target) const {
    auto countLive = [target](const std::vector<Timer>& timers) {
        return static_cast<std::size_t>(std::count_if(timers.begin(), timers.end(), [target](const Timer& t) {
            return !t.isDead && t.target == target;
        }));
    };
    return countLive(m_timers) + countLive(m_pendingTimers);
}

// --- Per-target updates -----------------------------------------------------------

void Scheduler::scheduleUpdate(Callback callback, Ref* target, int priority, bool paused) {
    if (target == nullptr || !callback) {
        log(LogPriority::Warn, kLogTag, "scheduleUpdate: needs a target and a callback; ignored");
        return;
    }
    // Unlike a timer, an update is not replaced by a second request. A dead entry does not count,
    // so a callback can unschedule its target and schedule it again at once.
    if (findUpdate(target) != nullptr) {
        log(LogPriority::Warn, kLogTag, "scheduleUpdate: the target already has an update; ignored");
        return;
    }
    UpdateEntry entry;
    entry.target = target;
    entry.callback = std::move(callback);
    entry.priority = priority;
    // The growing number makes updates of equal priority run in the order they were scheduled.
    entry.order = m_nextUpdateOrder++;
    entry.state = addTargetEntry(target, paused);
    target->retain();
    if (m_isUpdating) {
        m_pendingUpdates.push_back(std::move(entry));
    } else {
        insertUpdateSorted(std::move(entry));
    }
}

void Scheduler::insertUpdateSorted(UpdateEntry entry) {
    // Lower priorities come first. With priorities 0, 0 and 5 in the list, a new 0 has the highest
    // order number and goes between the second 0 and the 5.
    auto position = std::upper_bound(m_updates.begin(), m_updates.end(), entry,
                                     [](const UpdateEntry& a, const UpdateEntry& b) {
                                         return a.priority != b.priority ? a.priority < b.priority
                                                                         : a.order < b.order;
                                     });
    m_updates.insert(position, std::move(entry));
}

void Scheduler::unscheduleUpdate(Ref* target) {
    UpdateEntry* entry = findUpdate(target);
    if (entry == nullptr) {
        log(LogPriority::Warn, kLogTag, "unscheduleUpdate: the target has no update; ignored");
        return;
    }
    killUpdate(*entry);
    removeDeadEntries();
}

bool Scheduler::hasUpdate(const Ref* target) const {
    return findUpdate(target) != nullptr;
}

// --- Targets ----------------------------------------------------------------------

void Scheduler::unscheduleAllForTarget(Ref* target) {
    if (target == nullptr || m_targets.find(target) == m_targets.end()) {
        return;
    }
    // The pending lists are included so that an entry added earlier in the same update never gets
    // to run.
    for (std::vector<Timer>* timers : {&m_timers, &m_pendingTimers}) {
        for (Timer& timer : *timers) {
            if (!timer.isDead && timer.target == target) {
                killTimer(timer);
            }
        }
    }
    for (std::vector<UpdateEntry>* updates : {&m_updates, &m_pendingUpdates}) {
        for (UpdateEntry& entry : *updates) {
            if (!entry.isDead && entry.target == target) {
                killUpdate(entry);
            }
        }
    }
    removeDeadEntries();
}

void Scheduler::unscheduleAll() {
    for (std::vector<Timer>* timers : {&m_timers, &m_pendingTimers}) {
        for (Timer& timer : *timers) {
            if (!timer.isDead) {
                killTimer(timer);
            }
        }
    }
    for (std::vector<UpdateEntry>* updates : {&m_updates, &m_pendingUpdates}) {
        for (UpdateEntry& entry : *updates) {
            if (!entry.isDead) {
                killUpdate(entry);
            }
        }
    }
    removeDeadEntries();
}

void Scheduler::pauseTarget(Ref* target) {
    auto found = m_targets.find(target);
    if (found != m_targets.end()) {
        // The state is shared by all entries of the target, so one flag pauses its timers and its
        // update together. It is lost when the last entry goes.
        found->second.isPaused = true;
    }
}

void Scheduler::resumeTarget(Ref* target) {
    auto found = m_targets.find(target);
    if (found != m_targets.end()) {
        found->second.isPaused = false;
    }
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    auto found = m_targets.find(target);
    return found != m_targets.end() && found->second.isPaused;
}

Scheduler::TargetState* Scheduler::addTargetEntry(Ref* target, bool paused) {
    // emplace leaves an existing state alone, so `paused` counts only for the first entry of a
    // target.
    auto inserted = m_targets.emplace(target, TargetState{paused, 0});
    ++inserted.first->second.entries;
    // Entries keep this pointer, so m_targets must be a container whose elements stay in place
    // when others are added or erased.
    return &inserted.first->second;
}

void Scheduler::dropTargetEntry(Ref* target) {
    auto found = m_targets.find(target);
    if (found == m_targets.end()) {
        return;
    }
    if (--found->second.entries == 0) {
        m_targets.erase(found);
    }
}

// --- Hand-over from other threads -------------------------------------------------

void Scheduler::performFunctionInEngineThread(std::function<void()> function) {
    if (!function) {
        return;
    }
    std::lock_guard<std::mutex> lock(m_handOverMutex);
    m_handedOver.push_back(std::move(function));
}

void Scheduler::runHandedOverFunctions() {
    {
        std::lock_guard<std::mutex> lock(m_handOverMutex);
        if (m_handedOver.empty()) {
            return;
        }
        // Only the swap happens under the lock. The functions run without it, so one of them can
        // hand over another without a deadlock; that one waits for the next update.
        m_running.swap(m_handedOver);
    }
    for (std::function<void()>& function : m_running) {
        function();
    }
    m_running.clear();
}

// --- The update -------------------------------------------------------------------

void Scheduler::update(float dt) {
    if (m_isUpdating) {
        log(LogPriority::Warn, kLogTag, "update: called from inside an update; ignored");
        return;
    }
    // Runs before m_isUpdating is set, so whatever these functions schedule goes straight into the
    // live lists and takes part in this update.
    runHandedOverFunctions();
    m_isUpdating = true;
    runUpdates(dt);
    runTimers(dt);
    // Must be cleared before the sweep, as removeDeadEntries returns at once while it is set.
    m_isUpdating = false;
    joinPendingEntries();
    removeDeadEntries();
}

void Scheduler::runUpdates(float dt) {
    // The list keeps its size during the update (additions wait), so indices stay valid.
    for (std::size_t i = 0; i < m_updates.size(); ++i) {
        UpdateEntry& entry = m_updates[i];
        // Tested right before each call, so an entry that an earlier callback killed or paused is
        // already skipped in this update.
        if (entry.isDead || entry.state->isPaused) {
            continue;
        }
        entry.callback(dt);
    }
}

void Scheduler::runTimers(float dt) {
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        Timer& timer = m_timers[i];
        // A paused timer gathers no time and does not start its clock either.
        if (timer.isDead || timer.state->isPaused) {
            continue;
        }
        advanceTimer(timer, dt);
    }
}

void Scheduler::advanceTimer(Timer& timer, float dt) {
    // With an interval of 1 and frames of 0.5, the first update starts the clock, the second
    // brings 0.5 and the third fires.
    if (!timer.hasStarted) {
        // The first update after scheduling only starts the clock.
        timer.hasStarted = true;
        return;
    }
    timer.elapsed += dt;
    // A delay stands in for the first interval: delay 2 and interval 0.5 fire at 2, 2.5 and 3
    // seconds after the clock starts.
    const float due = timer.isDelayPending ? timer.delay : timer.interval;
    if (timer.elapsed < due - kFiringTolerance) {
        return;
    }
    // With an interval of 0.5, an elapsed time of 0.6 leaves 0.1 over. After a stall of 3 the
    // remaining 2.5 is cut to 0.5, so the timer fires once now and again on the next update, and
    // the other missed firings are not made up.
    const float elapsed = timer.elapsed;
    // Keep what went beyond the due time, but never more than one interval. A
    // firing up to the tolerance early keeps nothing, so frames that are a
    // little short never add up to a skipped firing.
    timer.elapsed = std::clamp(elapsed - due, 0.f, timer.interval);
    timer.isDelayPending = false;
    // Called after the time and the delay flag are settled, because a callback that reschedules
    // its timer copies both into the replacement.
    fireTimer(timer, elapsed);
}

void Scheduler::fireTimer(Timer& timer, float elapsed) {
    // repeat counts the firings after the first: 0 fires once, 2 fires three times.
    const bool isLastFiring = timer.repeat != kRepeatForever && timer.firings >= timer.repeat;
    ++timer.firings;
    timer.callback(elapsed);
    // The callback may have unscheduled or rescheduled this timer.
    if (isLastFiring && !timer.isDead) {
        killTimer(timer);
    }
}

void Scheduler::killTimer(Timer& timer) {
    // Only marks the entry; its callback, its retain and its count stay until the sweep, so a
    // timer can be killed from inside its own callback.
    timer.isDead = true;
    m_hasDeadEntries = true;
}

void Scheduler::killUpdate(UpdateEntry& entry) {
    entry.isDead = true;
    m_hasDeadEntries = true;
}

void Scheduler::joinPendingEntries() {
    for (Timer& timer : m_pendingTimers) {
        m_timers.push_back(std::move(timer));
    }
    m_pendingTimers.clear();
    for (UpdateEntry& entry : m_pendingUpdates) {
        // Updates are sorted in by priority, while timers simply go to the end of their list.
        insertUpdateSorted(std::move(entry));
    }
    m_pendingUpdates.clear();
}

void Scheduler::removeDeadEntries() {
    if (m_isUpdating || !m_hasDeadEntries) {
        return;
    }
    // Cleared before foreign code can run, so an unschedule from a destructor further down sets it
    // anew and gets a sweep of its own.
    m_hasDeadEntries = false;
    // Callbacks and targets are released only after the entries are out of
    // the lists, since releasing a target can run code that schedules again.
    std::vector<Ref*> released;
    std::vector<Callback> droppedCallbacks;
    auto sweepTimers = [&](std::vector<Timer>& timers) {
        // stable_partition keeps the dead entries whole at the tail, where their targets and
        // callbacks are still read, and leaves the live ones in order. remove_if would not promise
        // the first.
        auto kept = std::stable_partition(timers.begin(), timers.end(), [](const Timer& t) { return !t.isDead; });
        for (auto it = kept; it != timers.end(); ++it) {
            released.push_back(it->target);
            droppedCallbacks.push_back(std::move(it->callback));
        }
        timers.erase(kept, timers.end());
    };
    auto sweepUpdates = [&](std::vector<UpdateEntry>& updates) {
        auto kept = std::stable_partition(updates.begin(), updates.end(),
                                          [](const UpdateEntry& e) { return !e.isDead; });
        for (auto it = kept; it != updates.end(); ++it) {
            released.push_back(it->target);
            droppedCallbacks.push_back(std::move(it->callback));
        }
        updates.erase(kept, updates.end());
    };
    sweepTimers(m_timers);
    sweepTimers(m_pendingTimers);
    sweepUpdates(m_updates);
    sweepUpdates(m_pendingUpdates);
    // A target appears once for each dead entry, so its count drops by exactly that number.
    for (Ref* target : released) {
        dropTargetEntry(target);
    }
    // The callbacks are destroyed while their targets are still retained, so captured pointers to
    // a target stay valid until then.
    droppedCallbacks.clear();
    for (Ref* target : released) {
        // Balances the retain made when the entry was added. The release waits for the pool, so a
        // target whose own callback removed its last entry is not destroyed on the spot.
        target->autorelease();
    }
}

// --- Look-ups ---------------------------------------------------------------------

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const Ref* target) {
    return const_cast<Timer*>(static_cast<const Scheduler*>(this)->findTimer(key, target));
}

const Scheduler::Timer* Scheduler::findTimer(const std::string& key, const Ref* target) const {
    // Pending entries are searched too, so something scheduled during an update is found, changed
    // or removed before it has joined the live list.
    for (const std::vector<Timer>* timers : {&m_timers, &m_pendingTimers}) {
        for (const Timer& timer : *timers) {
            if (!timer.isDead && timer.target == target && timer.key == key) {
                return &timer;
            }
        }
    }
    return nullptr;
}

Scheduler::UpdateEntry* Scheduler::findUpdate(const Ref* target) {
    return const_cast<UpdateEntry*>(static_cast<const Scheduler*>(this)->findUpdate(target));
}

const Scheduler::UpdateEntry* Scheduler::findUpdate(const Ref* target) const {
    for (const std::vector<UpdateEntry>* updates : {&m_updates, &m_pendingUpdates}) {
        for (const UpdateEntry& entry : *updates) {
            if (!entry.isDead && entry.target == target) {
                // The pointer holds only until the list it points into changes, so callers use it
                // at once and do not store it.
                return &entry;
            }
        }
    }
    return nullptr;
}

} // namespace engine

#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/nodes/Node.h"

#include <algorithm>

namespace engine {

namespace {
constexpr const char* kLogTag = "engine";

// Entries of targets that lost their last action are swept out in bulk once
// there are this many of them (or they are half of all entries).
constexpr std::size_t kDeadEntriesBeforeSweep = 64;

// Targets between two hops of the loading ahead of a target's objects, and
// the action levels loaded (a repeat, its sequence, an ease, the eased action).
constexpr std::size_t kPrefetchSpacing = 2;
constexpr std::size_t kPrefetchedActionLevels = 4;
constexpr std::size_t kTopActionDistance = kPrefetchedActionLevels * kPrefetchSpacing;
constexpr std::size_t kSlotsDistance = kTopActionDistance + kPrefetchSpacing;
constexpr std::size_t kEntryDistance = kSlotsDistance + kPrefetchSpacing;
} // namespace

ActionManager* ActionManager::create() {
    auto* manager = new ActionManager();
    manager->autorelease();
    return manager;
}

ActionManager::~ActionManager() {
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) {
        log(LogPriority::Warn, kLogTag, "ActionManager::addAction(): expected an action and a target");
        return;
    }
    if (action->m_isManaged) {
        log(LogPriority::Warn, kLogTag, "ActionManager::addAction(): the action is already running");
        return;
    }
    TargetEntry& entry = entryFor(target, paused);
    action->retain();
    action->m_isManaged = true;
    entry.slots.push_back(Slot{action, m_pass});
    ++entry.liveActions;
    action->startWithTarget(target);
}

void ActionManager::removeAllActions() {
    // Stopping actions can run code that adds new ones; those are kept.
    const std::size_t count = m_entries.size();
    ++m_removalDepth;
    for (std::size_t i = 0; i < count; ++i) {
        removeAllSlots(*m_entries[i]);
    }
    --m_removalDepth;
    tidy(Sweep::Always);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    TargetEntry* entry = findEntry(target);
    if (entry == nullptr) {
        return;
    }
    ++m_removalDepth;
    removeAllSlots(*entry);
    --m_removalDepth;
    tidy(Sweep::WhenMany);
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr || !action->m_isManaged) {
        return;
    }
    TargetEntry* entry = findEntry(action->getOriginalTarget());
    if (entry == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < entry->slots.size(); ++i) {
        if (entry->slots[i].action == action) {
            ++m_removalDepth;
            removeSlot(*entry, i);
            --m_removalDepth;
            tidy(Sweep::WhenMany);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (tag == Action::kInvalidTag) {
        log(LogPriority::Warn, kLogTag, "ActionManager::removeActionByTag(): invalid tag");
        return;
    }
    TargetEntry* entry = findEntry(target);
    if (entry == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < entry->slots.size(); ++i) {
        const Action* action = entry->slots[i].action;
        if (action != nullptr && action->getTag() == tag) {
            ++m_removalDepth;
            removeSlot(*entry, i);
            --m_removalDepth;
            tidy(Sweep::WhenMany);
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (tag == Action::kInvalidTag) {
        return nullptr;
    }
    const TargetEntry* entry = findEntry(target);
    if (entry == nullptr) {
        return nullptr;
    }
    for (const Slot& slot : entry->slots) {
        if (slot.action != nullptr && slot.action->getTag() == tag) {
            return slot.action;
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const TargetEntry* entry = findEntry(target);
    return entry != nullptr ? entry->liveActions : 0;
}

void ActionManager::pauseTarget(Node* target) {
    if (TargetEntry* entry = findEntry(target)) {
        entry->isPaused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (TargetEntry* entry = findEntry(target)) {
        entry->isPaused = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const TargetEntry* entry = findEntry(target);
    return entry != nullptr && entry->isPaused;
}

void ActionManager::update(float dt) {
    if (m_isUpdating) {
        log(LogPriority::Warn, kLogTag, "ActionManager::update(): called from inside an update");
        return;
    }
    m_isUpdating = true;
    ++m_pass;
    // Entries appended during this pass hold only actions added in it; they
    // take their first step in the next update.
    const std::size_t targetCount = m_entries.size();
    PrefetchRing ring{};
    std::uint64_t removals = m_removals;
    for (std::size_t i = 0; i < targetCount; ++i) {
        prefetchAhead(i, targetCount, ring);
        TargetEntry& entry = *m_entries[i];
        if (entry.target != nullptr && !entry.isPaused) {
            stepTarget(entry, dt);
        }
        if (m_removals != removals) {
            // The actions being loaded ahead may be gone.
            removals = m_removals;
            ring.fill(nullptr);
        }
    }
    m_isUpdating = false;
    tidy(Sweep::WhenMany);
}

ActionManager::TargetEntry* ActionManager::findEntry(const Node* target) const {
    if (target == nullptr) {
        return nullptr;
    }
    const auto found = m_entryByTarget.find(target);
    return found != m_entryByTarget.end() ? found->second : nullptr;
}

ActionManager::TargetEntry& ActionManager::entryFor(Node* target, bool paused) {
    if (TargetEntry* existing = findEntry(target)) {
        return *existing;
    }
    auto entry = std::make_unique<TargetEntry>();
    target->retain();
    entry->target = target;
    entry->isPaused = paused;
    TargetEntry& result = *entry;
    m_entries.push_back(std::move(entry));
    m_entryByTarget.emplace(target, &result);
    return result;
}

void ActionManager::prefetchAhead(std::size_t index, std::size_t count, PrefetchRing& ring) const {
    // Stepping is bound by memory latency: every target's entry, node and
    // action objects live in allocations of their own, each found through the
    // one before. Each target's chain is loaded one hop every
    // kPrefetchSpacing targets ahead of its step, and each hop reads only an
    // object an earlier hop loaded, so the loads of many targets overlap.
    static_assert(kTopActionDistance < std::tuple_size<PrefetchRing>::value,
                  "a target's place in the ring must stay its own until its step");
    if (index + kEntryDistance < count) {
        __builtin_prefetch(m_entries[index + kEntryDistance].get());
    }
    if (index + kSlotsDistance < count) {
        const TargetEntry& ahead = *m_entries[index + kSlotsDistance];
        if (ahead.target != nullptr && !ahead.slots.empty()) {
            __builtin_prefetch(ahead.target);
            __builtin_prefetch(ahead.slots.data());
        }
    }
    if (index + kTopActionDistance < count) {
        const TargetEntry& ahead = *m_entries[index + kTopActionDistance];
        const Action* top = ahead.target != nullptr && !ahead.slots.empty() ? ahead.slots.front().action : nullptr;
        ring[(index + kTopActionDistance) % ring.size()] = top;
        if (top != nullptr) {
            __builtin_prefetch(top);
        }
    }
    for (std::size_t level = 1; level < kPrefetchedActionLevels; ++level) {
        const std::size_t ahead = index + (kPrefetchedActionLevels - level) * kPrefetchSpacing;
        if (ahead >= count) {
            continue;
        }
        const Action*& frontier = ring[ahead % ring.size()];
        if (frontier != nullptr) {
            frontier = frontier->getNextStepChild();
            if (frontier != nullptr) {
                __builtin_prefetch(frontier);
            }
        }
    }
}

void ActionManager::stepTarget(TargetEntry& entry, float dt) {
    // The node outlives its own actions' steps, and an action its own step,
    // even when the step removes it from the scene and drops all its actions.
    m_steppingTarget = entry.target;
    // Slots are only appended during an update, so indices stay valid.
    for (std::size_t i = 0; i < entry.slots.size(); ++i) {
        Action* action = entry.slots[i].action;
        if (action == nullptr || entry.slots[i].addedInPass == m_pass) {
            continue;
        }
        m_steppingAction = action;
        action->step(dt);
        // A step that removed its own action (and perhaps ran it again in a
        // new slot) leaves this slot empty: nothing more to do for it here.
        if (entry.target != nullptr && entry.slots[i].action == action && action->isDone()) {
            removeSlot(entry, i);
        }
        finishActionStep();
        if (entry.target == nullptr || entry.isPaused) {
            break;
        }
    }
    finishTargetStep();
}

void ActionManager::finishActionStep() {
    Action* action = m_steppingAction;
    m_steppingAction = nullptr;
    for (; m_heldActionReleases > 0; --m_heldActionReleases) {
        action->release();
    }
}

void ActionManager::finishTargetStep() {
    Node* target = m_steppingTarget;
    m_steppingTarget = nullptr;
    for (; m_heldTargetReleases > 0; --m_heldTargetReleases) {
        target->release();
    }
}

void ActionManager::removeSlot(TargetEntry& entry, std::size_t index) {
    Action* action = entry.slots[index].action;
    entry.slots[index].action = nullptr;
    ++m_removals;
    if (!entry.hasHoles) {
        entry.hasHoles = true;
        // Compacted once no update or removal is walking the slots any more.
        m_entriesWithHoles.push_back(&entry);
    }
    --entry.liveActions;
    action->m_isManaged = false;
    action->stop();
    if (action == m_steppingAction) {
        ++m_heldActionReleases;
    } else {
        action->release();
    }
    if (entry.liveActions == 0) {
        retireEntry(entry);
    }
}

void ActionManager::removeAllSlots(TargetEntry& entry) {
    // Stopping an action can run code that adds actions to this target again;
    // those stay.
    const std::size_t count = entry.slots.size();
    for (std::size_t i = 0; i < count && entry.target != nullptr; ++i) {
        if (entry.slots[i].action != nullptr) {
            removeSlot(entry, i);
        }
    }
}

void ActionManager::retireEntry(TargetEntry& entry) {
    if (entry.target == nullptr) {
        return;
    }
    Node* target = entry.target;
    entry.target = nullptr;
    entry.isPaused = false;
    m_entryByTarget.erase(target);
    ++m_deadEntries;
    // Last: releasing may destroy the node, whose clean-up may call back here.
    if (target == m_steppingTarget) {
        ++m_heldTargetReleases;
    } else {
        target->release();
    }
}

namespace {
template <typename Slots>
void dropEmptySlots(Slots& slots) {
    slots.erase(std::remove_if(slots.begin(), slots.end(), [](const auto& slot) { return slot.action == nullptr; }),
                slots.end());
}
} // namespace

void ActionManager::tidy(Sweep sweep) {
    if (m_isUpdating || m_removalDepth > 0) {
        return;
    }
    for (TargetEntry* withHoles : m_entriesWithHoles) {
        dropEmptySlots(withHoles->slots);
        withHoles->hasHoles = false;
    }
    m_entriesWithHoles.clear();
    sweepDeadEntries(sweep);
}

void ActionManager::sweepDeadEntries(Sweep sweep) {
    if (m_deadEntries == 0) {
        return;
    }
    if (sweep == Sweep::WhenMany && m_deadEntries < kDeadEntriesBeforeSweep && m_deadEntries * 2 < m_entries.size()) {
        return;
    }
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const std::unique_ptr<TargetEntry>& entry) { return entry->target == nullptr; }),
                    m_entries.end());
    m_deadEntries = 0;
}

} // namespace engine

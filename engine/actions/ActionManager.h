#pragma once

#include "engine/base/Ref.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs actions on nodes. Each frame `update` steps every action of every
// unpaused target once, targets in the order they got their first action and
// each target's actions in the order they were run.
//
// Ownership: the manager retains every action it runs and every node that has
// at least one action, so a node stays alive while its actions run (removing
// and destroying a node from inside its own action is safe; it goes when the
// step ends). Removing the last action of a node releases the node.
//
// Changes during `update` are safe: an action stopped or removed during the
// update takes no further step (a stopped sequence runs none of its remaining
// elements), and an action added during the update takes its first step in the
// next update. Engine-thread only.
class ActionManager : public Ref {
public:
    [[nodiscard]] static ActionManager* create();
    ~ActionManager() override;

    // Starts `action` on `target` at once. `paused` is the state the target
    // gets when it has no action yet (a node that is not running passes true);
    // a target that already has actions keeps its state. An action that is
    // already running is left alone with a log line.
    void addAction(Action* action, Node* target, bool paused);

    // Stops and removes every action of every target.
    void removeAllActions();
    // Stops and removes every action of `target`; the node stays as it is.
    void removeAllActionsFromTarget(Node* target);
    // Stops and removes one action wherever it runs.
    void removeAction(Action* action);
    // Stops and removes the first action of `target` with `tag`.
    void removeActionByTag(int tag, Node* target);

    // The first running action of `target` with `tag`, or nullptr (not retained for the caller).
    [[nodiscard]] Action* getActionByTag(int tag, const Node* target) const;
    [[nodiscard]] std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    // A paused target keeps its actions but they take no step.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    [[nodiscard]] bool isTargetPaused(const Node* target) const;

    // One frame of `dt` seconds.
    void update(float dt);

protected:
    ActionManager() = default;

private:
    struct Slot {
        Action* action = nullptr;    // owned (retained); nullptr once removed
        std::uint64_t addedInPass = 0;
    };
    struct TargetEntry {
        Node* target = nullptr;      // owned (retained); nullptr once the entry is dead
        std::vector<Slot> slots;
        std::size_t liveActions = 0;
        bool isPaused = false;
        bool hasHoles = false;
    };

    [[nodiscard]] TargetEntry* findEntry(const Node* target) const;
    TargetEntry& entryFor(Node* target, bool paused);
    void stepTarget(TargetEntry& entry, float dt);
    // Ends the stepping of an action, or of a target, releasing it when it
    // was removed during the step.
    void finishActionStep();
    void finishTargetStep();
    // The action of each target being loaded ahead of its step, one level
    // deeper every few targets; indexed by target index modulo its size.
    using PrefetchRing = std::array<const Action*, 16>;
    void prefetchAhead(std::size_t index, std::size_t count, PrefetchRing& ring) const;
    void removeSlot(TargetEntry& entry, std::size_t index);
    void removeAllSlots(TargetEntry& entry);
    void retireEntry(TargetEntry& entry);
    enum class Sweep { WhenMany, Always };
    // Compacts emptied slots and sweeps dead entries, unless an update or a
    // removal is still walking them.
    void tidy(Sweep sweep);
    void sweepDeadEntries(Sweep sweep);

    std::vector<std::unique_ptr<TargetEntry>> m_entries;
    std::unordered_map<const Node*, TargetEntry*> m_entryByTarget;
    // Entries with emptied slots, compacted by the next `tidy`.
    std::vector<TargetEntry*> m_entriesWithHoles;
    std::uint64_t m_pass = 0;
    // Counts removals, so an update knows when actions it is loading ahead
    // may have been destroyed.
    std::uint64_t m_removals = 0;
    // The action and the node being stepped. Removing either during the step
    // leaves it alive until the step ends: its releases wait here.
    Action* m_steppingAction = nullptr;  // not owned
    Node* m_steppingTarget = nullptr;    // not owned
    unsigned int m_heldActionReleases = 0;
    unsigned int m_heldTargetReleases = 0;
    std::size_t m_deadEntries = 0;
    bool m_isUpdating = false;
    // Removals in progress: stopping an action can run code that removes
    // more, and entries must not be swept away under the outer removal.
    int m_removalDepth = 0;
};

} // namespace engine

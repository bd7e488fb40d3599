#pragma once

#include "engine/base/Ref.h"

#include <cstdint>

namespace engine {

class Node;

// Something that changes a node over time: a move, a fade, a call-back, a
// sequence of them. An action runs on one node at a time through the action
// manager (`Node::runAction`), which calls `startWithTarget` once, `step` once
// per frame and `stop` when the action is done or removed.
//
// Composite actions drive their elements through `startWithTarget`, `update`
// and `stop` instead of `step`.
//
// Lifetime: the action manager retains the actions it runs and the nodes they
// run on. An action does not retain its target; the target pointer is valid
// from `startWithTarget` until `stop`. Engine-thread only.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // A new, autoreleased action with this one's configuration and none of its
    // progress (it has not been started).
    [[nodiscard]] virtual Action* clone() const = 0;
    // A new, autoreleased action that undoes this one; nullptr with a log line
    // for the kinds that have no reverse ("to" actions, place, remove self).
    [[nodiscard]] virtual Action* reverse() const;

    // Starts the action on `target`: it captures its start values now.
    virtual void startWithTarget(Node* target);
    // Ends the action where it is (no jump to its end state) and forgets the target.
    virtual void stop();
    // One frame of `dt` seconds.
    virtual void step(float dt) = 0;
    // Applies progress `t` (0 at the start, 1 at the end; eases may go beyond).
    virtual void update(float t);
    [[nodiscard]] virtual bool isDone() const;

    // A hint for the action manager, which is bound by memory latency and
    // loads the actions of the targets a few places ahead one level at a
    // time: the action the next step of this one drives (a wrapped action, a
    // sequence's running element, a spawn's first element), or nullptr for an
    // action that drives none. Children live as long as their composite.
    // Changes nothing.
    [[nodiscard]] virtual const Action* getNextStepChild() const { return nullptr; }

    // The node the action is running on, or nullptr when it is not running.
    [[nodiscard]] Node* getTarget() const { return m_target; }
    // The node the action was last started on (kept after `stop`).
    [[nodiscard]] Node* getOriginalTarget() const { return m_originalTarget; }
    [[nodiscard]] int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Whether the action is between `startWithTarget` and `stop`.
    [[nodiscard]] bool isRunning() const { return m_target != nullptr; }

protected:
    Action() = default;

    // Call-backs inside a composite may stop or restart the composite itself.
    // A composite takes the run number before it drives an element and, if
    // `wasInterrupted` says so afterwards, returns at once without touching
    // anything more.
    [[nodiscard]] std::uint32_t getRunNumber() const { return m_runNumber; }
    [[nodiscard]] bool wasInterrupted(std::uint32_t runNumber) const {
        return m_target == nullptr || runNumber != m_runNumber;
    }

    // Logs that this kind of action has no reverse; the caller returns nullptr.
    void logMissingReverse() const;

    // Copies the tag to a clone.
    void copyConfigurationTo(Action& copy) const { copy.m_tag = m_tag; }

private:
    friend class ActionManager;

    Node* m_target = nullptr;          // not owned
    Node* m_originalTarget = nullptr;  // not owned
    int m_tag = kInvalidTag;
    std::uint32_t m_runNumber = 0;
    // Set while the action manager holds the action, so it is never run twice at once.
    bool m_isManaged = false;
};

} // namespace engine

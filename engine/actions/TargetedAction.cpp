/*
 * Lets an action drive a fixed node while the wrapper is started on another. Start, stop and
 * progress pass through to the held action, which receives the node given at creation in place of
 * the wrapper's target.
 */
#include "engine/actions/TargetedAction.h"

#include "engine/base/Log.h"
#include "engine/nodes/Node.h"

namespace engine {

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    auto* result = new TargetedAction();
    if (!result->initWithTarget(target, action)) {
        delete result;
        return nullptr;
    }
    result->autorelease();
    return result;
}

TargetedAction::~TargetedAction() = default;

bool TargetedAction::initWithTarget(Node* target, FiniteTimeAction* action) {
    if (target == nullptr || action == nullptr) {
        log(LogPriority::Warn, "engine", "TargetedAction::create(): expected a node and an action");
        return false;
    }
    m_forcedTarget = target;
    m_action = action;
    setDuration(action->getDuration());
    return true;
}

TargetedAction* TargetedAction::clone() const {
    // The copy gets its own clone of the action but drives the same node.
    TargetedAction* copy = create(m_forcedTarget.get(), m_action->clone());
    copyConfigurationTo(*copy);
    return copy;
}

TargetedAction* TargetedAction::reverse() const {
    FiniteTimeAction* back = m_action->reverse();
    return back != nullptr ? create(m_forcedTarget.get(), back) : nullptr;
}

void TargetedAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_action->startWithTarget(m_forcedTarget.get());
}

void TargetedAction::stop() {
    // The held action may have stopped already, so it is stopped only while running.
    if (m_action->isRunning()) {
        m_action->stop();
    }
    ActionInterval::stop();
}

void TargetedAction::update(float t) {
    // Needs no rescaling, since initWithTarget gave the wrapper the action's duration.
    m_action->update(t);
}

} // namespace engine

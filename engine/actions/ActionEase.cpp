/*
 * Runs a wrapped action on the same target, feeding it eased progress in place of linear progress.
 */
#include "engine/actions/ActionEase.h"

#include "engine/base/Log.h"

namespace engine {

bool ActionEase::initWithAction(ActionInterval* action) {
    if (action == nullptr) {
        log(LogPriority::Warn, "engine", "ActionEase::initWithAction(): expected an action to ease");
        return false;
    }
    m_inner = action;
    setDuration(action->getDuration());
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    if (m_inner->isRunning()) {
        m_inner->stop();
    }
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // Exactly 1 bypasses the curve, so rounding in ease cannot leave the inner action short of its
    // end. Nothing is touched after this call, so no wasInterrupted check is needed.
    m_inner->update(t == 1.f ? 1.f : ease(t));
}

ActionInterval* ActionEase::cloneInner() const {
    return m_inner->clone();
}

ActionInterval* ActionEase::reverseInner() const {
    return m_inner->reverse();
}

} // namespace engine

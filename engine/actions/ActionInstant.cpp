/*
 * Does an action's work in a single step by passing progress 1 to update.
 */
#include "engine/actions/ActionInstant.h"

namespace engine {

ActionInstant* ActionInstant::reverse() const {
    logMissingReverse();
    return nullptr;
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_hasRun = false;
}

void ActionInstant::step(float /*dt*/) {
    // Set before update, so that a restart from inside it can clear the flag again.
    m_hasRun = true;
    update(1.f);
}

bool ActionInstant::isDone() const {
    return m_hasRun;
}

} // namespace engine

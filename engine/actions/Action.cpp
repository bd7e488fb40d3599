/*
 * Supplies the default behaviour of actions, including the target and run-number bookkeeping.
 */
#include "engine/actions/Action.h"

#include "engine/base/Log.h"

namespace engine {

Action* Action::reverse() const {
    logMissingReverse();
    return nullptr;
}

void Action::logMissingReverse() const {
    log(LogPriority::Warn, "engine", "Action::reverse(): this kind of action has no reverse");
}

void Action::startWithTarget(Node* target) {
    m_originalTarget = target;
    m_target = target;
    // A restart on the same node leaves m_target non-null, so only this number lets wasInterrupted
    // notice it.
    ++m_runNumber;
}

void Action::stop() {
    m_target = nullptr;
}

void Action::update(float /*t*/) {}

bool Action::isDone() const {
    return true;
}

} // namespace engine

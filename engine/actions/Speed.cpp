/*
 * Wraps an interval action and forwards start, stop, step and completion to it, scaling only the
 * time delta. It keeps no elapsed time of its own, so a speed changed midway affects later steps
 * only.
 */
#include "engine/actions/Speed.h"

#include "engine/base/Log.h"

namespace engine {

Speed* Speed::create(ActionInterval* action, float speed) {
    auto* result = new Speed();
    if (!result->initWithAction(action, speed)) {
        delete result;
        return nullptr;
    }
    result->autorelease();
    return result;
}

bool Speed::initWithAction(ActionInterval* action, float speed) {
    if (action == nullptr) {
        log(LogPriority::Warn, "engine", "Speed::create(): expected an action");
        return false;
    }
    m_inner = action;
    setSpeed(speed);
    return true;
}

Speed* Speed::clone() const {
    Speed* copy = create(m_inner->clone(), m_speed);
    copyConfigurationTo(*copy);
    return copy;
}

Speed* Speed::reverse() const {
    ActionInterval* back = m_inner->reverse();
    return back != nullptr ? create(back, m_speed) : nullptr;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void Speed::stop() {
    // An inner action that is no longer running is not stopped a second time.
    if (m_inner->isRunning()) {
        m_inner->stop();
    }
    Action::stop();
}

void Speed::step(float dt) {
    // At speed 0.5 a frame of 0.1 s advances the inner action by 0.05 s.
    m_inner->step(dt * m_speed);
}

bool Speed::isDone() const {
    return m_inner->isDone();
}

} // namespace engine

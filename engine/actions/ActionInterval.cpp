/*
 * Turns frame deltas into progress from 0 to 1 and hands it to update.
 */
#include "engine/actions/ActionInterval.h"

namespace engine {

ActionInterval* ActionInterval::reverse() const {
    logMissingReverse();
    return nullptr;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.f;
    m_isFirstStep = true;
}

void ActionInterval::step(float dt) {
    if (m_isFirstStep) {
        m_isFirstStep = false;
        m_elapsed = 0.f;
    } else {
        m_elapsed += dt > 0.f ? dt : 0.f;
    }
    update(progressAt(m_elapsed));
}

bool ActionInterval::isDone() const {
    // The first-step test keeps a zero-duration action from counting as done before it has applied
    // its end state.
    return !m_isFirstStep && progressAt(m_elapsed) >= 1.f;
}

float ActionInterval::progressAt(float elapsed) const {
    const float duration = getDuration();
    // With a duration of 0.5, an elapsed 0.25 gives 0.5. A zero duration returns here, before the
    // division.
    if (elapsed >= duration - kEndTolerance) {
        return 1.f;
    }
    return elapsed / duration;
}

} // namespace engine

/*
 * Interpolates between the position captured at the start and a fixed end position, writing the
 * result outright, so position changes made by others between updates are overwritten.
 */
#include "engine/actions/MoveTo.h"

#include "engine/nodes/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo();
    action->initWithDuration(duration, position);
    action->autorelease();
    return action;
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    setDuration(duration);
    m_endPosition = position;
    return true;
}

MoveTo* MoveTo::clone() const {
    MoveTo* copy = create(getDuration(), m_endPosition);
    copyConfigurationTo(*copy);
    return copy;
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startPosition = target->getPosition();
}

void MoveTo::update(float t) {
    if (Node* target = getTarget()) {
        // From x = 10 to x = 30, t = 0.5 gives 20. Progress is not clamped, so 1.1 gives 32.
        target->setPosition(m_startPosition + (m_endPosition - m_startPosition) * t);
    }
}

} // namespace engine

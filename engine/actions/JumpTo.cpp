/*
 * Reuses the relative jump's path for an absolute destination by working out the offset only when
 * the action starts.
 */
#include "engine/actions/JumpTo.h"

#include "engine/nodes/Node.h"

namespace engine {

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, unsigned int jumps) {
    auto* action = new JumpTo();
    // The delta passed here is a placeholder that startWithTarget() replaces.
    action->initWithDuration(duration, Vec2(), height, jumps);
    action->m_endPosition = position;
    action->autorelease();
    return action;
}

JumpTo* JumpTo::clone() const {
    JumpTo* copy = create(getDuration(), m_endPosition, getHeight(), getJumps());
    copyConfigurationTo(*copy);
    return copy;
}

JumpTo* JumpTo::reverse() const {
    logMissingReverse();
    return nullptr;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Must follow the base start, which captures the start position: from x = 100 to x = 160 the
    // delta is 60. A restart from elsewhere gets a new delta.
    setDelta(m_endPosition - getStartPosition());
}

void JumpTo::update(float t) {
    if (Node* target = getTarget()) {
        target->setPosition(getStartPosition() + offsetAt(t));
    }
}

} // namespace engine

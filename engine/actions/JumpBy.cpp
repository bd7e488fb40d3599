/*
 * Moves a node along a straight offset with a parabolic lift added on top. The start captures the
 * node's position, and each update rebuilds the full position from that start and the progress.
 */
#include "engine/actions/JumpBy.h"

#include "engine/nodes/Node.h"

#include <cmath>

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, unsigned int jumps) {
    auto* action = new JumpBy();
    action->initWithDuration(duration, delta, height, jumps);
    action->autorelease();
    return action;
}

bool JumpBy::initWithDuration(float duration, const Vec2& delta, float height, unsigned int jumps) {
    setDuration(duration);
    m_delta = delta;
    m_height = height;
    m_jumps = jumps;
    return true;
}

JumpBy* JumpBy::clone() const {
    JumpBy* copy = create(getDuration(), m_delta, m_height, m_jumps);
    copyConfigurationTo(*copy);
    return copy;
}

JumpBy* JumpBy::reverse() const {
    return create(getDuration(), -m_delta, m_height, m_jumps);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startPosition = target->getPosition();
    m_previousPosition = m_startPosition;
}

void JumpBy::update(float t) {
    Node* target = getTarget();
    if (target == nullptr) {
        return;
    }
    // Moves made by others since the last write shift the start, so m_previousPosition must hold
    // exactly what this action last set.
    m_startPosition += target->getPosition() - m_previousPosition;
    const Vec2 position = m_startPosition + offsetAt(t);
    target->setPosition(position);
    m_previousPosition = position;
}

Vec2 JumpBy::offsetAt(float t) const {
    // Each hop is a parabola that peaks at `height` half-way through it.
    const float hop = std::fmod(t * static_cast<float>(m_jumps), 1.f);
    // With 2 jumps and height 40, t = 0.25 gives hop 0.5 and lift 40 · 4 · 0.5 · 0.5 = 40. At t =
    // 1 the hop wraps to 0, so the node lands exactly on the offset; 0 jumps give a plain straight
    // move.
    const float lift = m_height * 4.f * hop * (1.f - hop);
    return {m_delta.x * t, m_delta.y * t + lift};
}

} // namespace engine

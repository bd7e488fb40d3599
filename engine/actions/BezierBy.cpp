/*
 * Moves a node along a cubic curve of offsets while leaving room for other movements.
 * startWithTarget() records where the node is, and each update() compares the node with the
 * position it last wrote.
 */
#include "engine/actions/BezierBy.h"

#include "engine/nodes/Node.h"

namespace engine {

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    auto* action = new BezierBy();
    action->initWithDuration(duration, config);
    action->autorelease();
    return action;
}

bool BezierBy::initWithDuration(float duration, const BezierConfig& config) {
    setDuration(duration);
    m_config = config;
    return true;
}

BezierBy* BezierBy::clone() const {
    BezierBy* copy = create(getDuration(), m_config);
    copyConfigurationTo(*copy);
    return copy;
}

BezierBy* BezierBy::reverse() const {
    // The same curve seen from its end: the control points swap and every
    // point is measured from the end instead of the start.
    const BezierConfig backwards{m_config.controlPoint2 - m_config.endPosition,
                                 m_config.controlPoint1 - m_config.endPosition, -m_config.endPosition};
    // On one axis, points 1, 4 and end 6 become -2, -5 and end -6.
    return create(getDuration(), backwards);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startPosition = target->getPosition();
    // Equal to the start, so the first step finds no outside movement.
    m_previousPosition = m_startPosition;
}

void BezierBy::update(float t) {
    Node* target = getTarget();
    if (target == nullptr) {
        return;
    }
    // Whatever moved the node since the last step shifts the whole path: if something else added
    // 5, the start moves by 5 too.
    m_startPosition += target->getPosition() - m_previousPosition;
    const Vec2 position = m_startPosition + pointAt(m_config, t);
    target->setPosition(position);
    m_previousPosition = position;
}

Vec2 BezierBy::pointAt(const BezierConfig& config, float t) {
    // At t = 0.5 the weights are 0.375, 0.375 and 0.125; the start's own share is missing because
    // its offset is zero.
    const float u = 1.f - t;
    return config.controlPoint1 * (3.f * u * u * t) + config.controlPoint2 * (3.f * u * t * t) +
           config.endPosition * (t * t * t);
}

} // namespace engine

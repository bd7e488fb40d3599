/*
 * Turns a node by adding a share of a fixed angle to the rotation captured at the start. One flag,
 * set by the chosen create() overload, decides whether X and Y are written separately or as one
 * rotation; clone() and reverse() use it to pick the same form again.
 */
#include "engine/actions/RotateBy.h"

#include "engine/nodes/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float angle) {
    auto* action = new RotateBy();
    action->initWithDuration(duration, angle, angle, false);
    action->autorelease();
    return action;
}

RotateBy* RotateBy::create(float duration, float angleX, float angleY) {
    auto* action = new RotateBy();
    action->initWithDuration(duration, angleX, angleY, true);
    action->autorelease();
    return action;
}

bool RotateBy::initWithDuration(float duration, float angleX, float angleY, bool isSeparate) {
    setDuration(duration);
    m_angleX = angleX;
    m_angleY = angleY;
    m_isSeparate = isSeparate;
    return true;
}

RotateBy* RotateBy::clone() const {
    RotateBy* copy = m_isSeparate ? create(getDuration(), m_angleX, m_angleY) : create(getDuration(), m_angleX);
    copyConfigurationTo(*copy);
    return copy;
}

RotateBy* RotateBy::reverse() const {
    return m_isSeparate ? create(getDuration(), -m_angleX, -m_angleY) : create(getDuration(), -m_angleX);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startAngleX = target->getRotationX();
    m_startAngleY = target->getRotationY();
}

// Every step is computed from the captured start, not from the node's current rotation: start 30°
// and angle 90° give 75° at t = 0.5. Changes made to the same rotation between steps are therefore
// overwritten.
void RotateBy::update(float t) {
    Node* target = getTarget();
    if (target == nullptr) {
        return;
    }
    if (m_isSeparate) {
        target->setRotationX(m_startAngleX + m_angleX * t);
        target->setRotationY(m_startAngleY + m_angleY * t);
    } else {
        // The one-angle form starts from the X rotation alone, so a differing Y rotation plays no
        // part.
        target->setRotation(m_startAngleX + m_angleX * t);
    }
}

} // namespace engine

/*
 * Turns a node to a target angle by converting it, at the start, into a signed turn of at most
 * half a circle. Updates then add a share of that turn to the captured start angle. The turn
 * depends on where the node stands, so each start works it out again.
 */
#include "engine/actions/RotateTo.h"

#include "engine/nodes/Node.h"

#include <cmath>

namespace engine {

RotateTo* RotateTo::create(float duration, float angle) {
    auto* action = new RotateTo();
    action->initWithDuration(duration, angle, angle, false);
    action->autorelease();
    return action;
}

RotateTo* RotateTo::create(float duration, float angleX, float angleY) {
    auto* action = new RotateTo();
    action->initWithDuration(duration, angleX, angleY, true);
    action->autorelease();
    return action;
}

bool RotateTo::initWithDuration(float duration, float angleX, float angleY, bool isSeparate) {
    setDuration(duration);
    m_endAngleX = angleX;
    m_endAngleY = angleY;
    m_isSeparate = isSeparate;
    return true;
}

RotateTo* RotateTo::clone() const {
    RotateTo* copy = m_isSeparate ? create(getDuration(), m_endAngleX, m_endAngleY) : create(getDuration(), m_endAngleX);
    copyConfigurationTo(*copy);
    return copy;
}

float RotateTo::shorterTurn(float from, float to) {
    // fmod keeps the sign of the difference and leaves it within (−360, 360), so one correction by
    // 360 is enough. From 10° to 350° the difference 340 becomes −20; from 0° to −350° it becomes
    // 10. A half turn always comes out as +180: from 180° to 0° the −180 is raised by 360.
    float turn = std::fmod(to - from, 360.f);
    if (turn > 180.f) {
        turn -= 360.f;
    } else if (turn <= -180.f) {
        turn += 360.f;
    }
    return turn;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startAngleX = target->getRotationX();
    // In the one-angle form Y follows X, matching the single rotation that update() writes.
    m_startAngleY = m_isSeparate ? target->getRotationY() : m_startAngleX;
    m_turnX = shorterTurn(m_startAngleX, m_endAngleX);
    m_turnY = shorterTurn(m_startAngleY, m_endAngleY);
}

void RotateTo::update(float t) {
    Node* target = getTarget();
    if (target == nullptr) {
        return;
    }
    if (m_isSeparate) {
        target->setRotationX(m_startAngleX + m_turnX * t);
        target->setRotationY(m_startAngleY + m_turnY * t);
    } else {
        target->setRotation(m_startAngleX + m_turnX * t);
    }
}

} // namespace engine

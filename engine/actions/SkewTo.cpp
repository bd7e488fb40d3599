/*
 * Interpolates both skews linearly between the values read at start and the stored end values.
 * Each start reads the node again, so a repeated run sets out from wherever the node then is.
 */
#include "engine/actions/SkewTo.h"

#include "engine/nodes/Node.h"

namespace engine {

SkewTo* SkewTo::create(float duration, float skewX, float skewY) {
    auto* action = new SkewTo();
    action->initWithDuration(duration, skewX, skewY);
    action->autorelease();
    return action;
}

bool SkewTo::initWithDuration(float duration, float skewX, float skewY) {
    setDuration(duration);
    m_endSkewX = skewX;
    m_endSkewY = skewY;
    return true;
}

SkewTo* SkewTo::clone() const {
    SkewTo* copy = create(getDuration(), m_endSkewX, m_endSkewY);
    copyConfigurationTo(*copy);
    return copy;
}

void SkewTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read without a null check, so the action must be started on a node.
    m_startSkewX = target->getSkewX();
    m_startSkewY = target->getSkewY();
}

void SkewTo::setEndSkew(float skewX, float skewY) {
    m_endSkewX = skewX;
    m_endSkewY = skewY;
}

void SkewTo::update(float t) {
    if (Node* target = getTarget()) {
        // Computed from the stored start, not the current skew, so steps don't accumulate: from 10
        // to 30, t = 0.25 gives 15.
        target->setSkewX(m_startSkewX + (m_endSkewX - m_startSkewX) * t);
        target->setSkewY(m_startSkewY + (m_endSkewY - m_startSkewY) * t);
    }
}

} // namespace engine

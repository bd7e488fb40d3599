/*
 * Gets a relative skew out of SkewTo's interpolation by working out the end values anew at each
 * start.
 */
#include "engine/actions/SkewBy.h"

namespace engine {

SkewBy* SkewBy::create(float duration, float deltaSkewX, float deltaSkewY) {
    auto* action = new SkewBy();
    action->initWithDuration(duration, 0.f, 0.f);
    action->m_deltaSkewX = deltaSkewX;
    action->m_deltaSkewY = deltaSkewY;
    action->autorelease();
    return action;
}

SkewBy* SkewBy::clone() const {
    SkewBy* copy = create(getDuration(), m_deltaSkewX, m_deltaSkewY);
    copyConfigurationTo(*copy);
    return copy;
}

SkewBy* SkewBy::reverse() const {
    return create(getDuration(), -m_deltaSkewX, -m_deltaSkewY);
}

void SkewBy::startWithTarget(Node* target) {
    // Must come first, because it captures the start skew that the end is computed from: a start
    // of 10 with a delta of 5 ends at 15.
    SkewTo::startWithTarget(target);
    setEndSkew(getStartSkewX() + m_deltaSkewX, getStartSkewY() + m_deltaSkewY);
}

} // namespace engine

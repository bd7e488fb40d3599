/*
 * Interpolates the two scale axes independently from the values captured at the start to the end
 * values, writing them outright at each update.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/nodes/Node.h"

namespace engine {

// Uniform scaling is the two-axis form with equal end values, which still start from each axis's
// own scale.
ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    action->initWithDuration(duration, scaleX, scaleY);
    action->autorelease();
    return action;
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    setDuration(duration);
    m_endScaleX = scaleX;
    m_endScaleY = scaleY;
    return true;
}

ScaleTo* ScaleTo::clone() const {
    ScaleTo* copy = create(getDuration(), m_endScaleX, m_endScaleY);
    copyConfigurationTo(*copy);
    return copy;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startScaleX = target->getScaleX();
    m_startScaleY = target->getScaleY();
}

// Lets a subclass replace the end scales once the start scales are known; the next update()
// already uses the new values.
void ScaleTo::setEndScale(float scaleX, float scaleY) {
    m_endScaleX = scaleX;
    m_endScaleY = scaleY;
}

void ScaleTo::update(float t) {
    if (Node* target = getTarget()) {
        // From 1 to 3, t = 0.25 gives 1.5. Progress outside 0 to 1 extends the line past either
        // end.
        target->setScaleX(m_startScaleX + (m_endScaleX - m_startScaleX) * t);
        target->setScaleY(m_startScaleY + (m_endScaleY - m_startScaleY) * t);
    }
}

} // namespace engine

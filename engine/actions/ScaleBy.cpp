/*
 * Turns scale factors into absolute end scales when the action starts and leaves the interpolation
 * to ScaleTo. The factors are stored apart from the end scales, so clone() and reverse() work the
 * same before and after a start.
 */
#include "engine/actions/ScaleBy.h"

#include "engine/base/Log.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* action = new ScaleBy();
    action->initWithDuration(duration, factorX, factorY);
    action->m_factorX = factorX;
    action->m_factorY = factorY;
    action->autorelease();
    return action;
}

ScaleBy* ScaleBy::clone() const {
    ScaleBy* copy = create(getDuration(), m_factorX, m_factorY);
    copyConfigurationTo(*copy);
    return copy;
}

ScaleBy* ScaleBy::reverse() const {
    if (m_factorX == 0.f || m_factorY == 0.f) {
        log(LogPriority::Warn, "engine", "ScaleBy::reverse(): a scale by 0 cannot be undone");
        return nullptr;
    }
    // Factors 2 and 4 become 0.5 and 0.25; the check above keeps 0 out of these divisions.
    return create(getDuration(), 1.f / m_factorX, 1.f / m_factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The base start must run first to capture the scales: 1.5 with factor 2 ends at 3. Starting
    // again from there ends at 6.
    setEndScale(getStartScaleX() * m_factorX, getStartScaleY() * m_factorY);
}

} // namespace engine

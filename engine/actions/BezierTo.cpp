/*
 * Reuses the relative curve of BezierBy by turning absolute points into offsets once the start
 * position is known.
 */
#include "engine/actions/BezierTo.h"

#include "engine/nodes/Node.h"

namespace engine {

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* action = new BezierTo();
    action->initWithDuration(duration, config);
    // Kept apart from the base's config, which each start overwrites; clone() needs the absolute
    // points.
    action->m_absoluteConfig = config;
    action->autorelease();
    return action;
}

BezierTo* BezierTo::clone() const {
    BezierTo* copy = create(getDuration(), m_absoluteConfig);
    copyConfigurationTo(*copy);
    return copy;
}

BezierTo* BezierTo::reverse() const {
    logMissingReverse();
    return nullptr;
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    const Vec2& start = getStartPosition();
    // Must follow the base start, which records the position. Starting at 10, an end at 30 becomes
    // 20.
    setConfig({m_absoluteConfig.controlPoint1 - start, m_absoluteConfig.controlPoint2 - start,
               m_absoluteConfig.endPosition - start});
}

void BezierTo::update(float t) {
    if (Node* target = getTarget()) {
        target->setPosition(getStartPosition() + pointAt(getConfig(), t));
    }
}

} // namespace engine

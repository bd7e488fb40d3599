/*
 * Runs a wrapped action along easing::elasticInOut, with the same period for the curve, its copies
 * and its reverse.
 */
#include "engine/actions/EaseElasticInOut.h"

namespace engine {

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* action, float period) {
    auto* ease = new EaseElasticInOut();
    if (!ease->initWithAction(action, period)) {
        delete ease;
        return nullptr;
    }
    ease->autorelease();
    return ease;
}

// getPeriod is already above 0 after init, so passing it through create again leaves it unchanged.
EaseElasticInOut* EaseElasticInOut::clone() const {
    return finishCopy(create(cloneInner(), getPeriod()));
}

ActionInterval* EaseElasticInOut::reverse() const {
    ActionInterval* inner = reverseInner();
    if (inner == nullptr) {
        return nullptr;
    }
    return EaseElasticInOut::create(inner, getPeriod());
}

float EaseElasticInOut::ease(float t) const {
    return easing::elasticInOut(t, getPeriod());
}

} // namespace engine

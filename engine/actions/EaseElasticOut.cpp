/*
 * Runs a wrapped action along easing::elasticOut; its reverse is an EaseElasticIn with the same
 * period.
 */
#include "engine/actions/EaseElasticOut.h"

#include "engine/actions/EaseElasticIn.h"

namespace engine {

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    auto* ease = new EaseElasticOut();
    if (!ease->initWithAction(action, period)) {
        delete ease;
        return nullptr;
    }
    ease->autorelease();
    return ease;
}

EaseElasticOut* EaseElasticOut::clone() const {
    return finishCopy(create(cloneInner(), getPeriod()));
}

// The period must go along: out(t) = 1 - in(1 - t) holds only when both curves swing at the same
// rate.
ActionInterval* EaseElasticOut::reverse() const {
    ActionInterval* inner = reverseInner();
    if (inner == nullptr) {
        return nullptr;
    }
    return EaseElasticIn::create(inner, getPeriod());
}

float EaseElasticOut::ease(float t) const {
    return easing::elasticOut(t, getPeriod());
}

} // namespace engine

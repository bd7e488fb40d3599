/*
 * Runs a wrapped action along easing::elasticIn, carrying the period into copies and into the
 * EaseElasticOut that reverses it.
 */
#include "engine/actions/EaseElasticIn.h"

#include "engine/actions/EaseElasticOut.h"

namespace engine {

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    auto* ease = new EaseElasticIn();
    if (!ease->initWithAction(action, period)) {
        delete ease;
        return nullptr;
    }
    ease->autorelease();
    return ease;
}

EaseElasticIn* EaseElasticIn::clone() const {
    return finishCopy(create(cloneInner(), getPeriod()));
}

ActionInterval* EaseElasticIn::reverse() const {
    ActionInterval* inner = reverseInner();
    if (inner == nullptr) {
        return nullptr;
    }
    return EaseElasticOut::create(inner, getPeriod());
}

// The result leaves the 0 to 1 range on the way: with period 0.3, t = 0.5 gives about -0.016.
float EaseElasticIn::ease(float t) const {
    return easing::elasticIn(t, getPeriod());
}

} // namespace engine

/*
 * Runs a wrapped action along easing::rateOut, passing its rate to copies and to the EaseIn that
 * reverses it.
 */
#include "engine/actions/EaseOut.h"

#include "engine/actions/EaseIn.h"
#include "engine/actions/Easing.h"

namespace engine {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    auto* ease = new EaseOut();
    if (!ease->initWithAction(action, rate)) {
        delete ease;
        return nullptr;
    }
    ease->autorelease();
    return ease;
}

EaseOut* EaseOut::clone() const {
    return finishCopy(create(cloneInner(), getRate()));
}

// The rate is handed over as it is, not inverted, since rateOut itself takes 1 / rate and rateIn
// does not.
ActionInterval* EaseOut::reverse() const {
    ActionInterval* inner = reverseInner();
    if (inner == nullptr) {
        return nullptr;
    }
    return EaseIn::create(inner, getRate());
}

float EaseOut::ease(float t) const {
    return easing::rateOut(t, getRate());
}

} // namespace engine

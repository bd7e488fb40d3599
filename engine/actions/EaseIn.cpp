/*
 * Runs a wrapped action along easing::rateIn, passing its rate to copies and to the EaseOut that
 * reverses it.
 */
#include "engine/actions/EaseIn.h"

#include "engine/actions/EaseOut.h"
#include "engine/actions/Easing.h"

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    auto* ease = new EaseIn();
    if (!ease->initWithAction(action, rate)) {
        delete ease;
        return nullptr;
    }
    ease->autorelease();
    return ease;
}

EaseIn* EaseIn::clone() const {
    return finishCopy(create(cloneInner(), getRate()));
}

// EaseOut applies the inverse power of the same rate: with rate 2, t = 0.5 gives 0.25 here and
// 0.707 there.
ActionInterval* EaseIn::reverse() const {
    ActionInterval* inner = reverseInner();
    if (inner == nullptr) {
        return nullptr;
    }
    return EaseOut::create(inner, getRate());
}

float EaseIn::ease(float t) const {
    return easing::rateIn(t, getRate());
}

} // namespace engine

/*
 * Runs a wrapped action along easing::rateInOut, with one rate for both halves, copies and the
 * reverse.
 */
#include "engine/actions/EaseInOut.h"

#include "engine/actions/Easing.h"

namespace engine {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    auto* ease = new EaseInOut();
    if (!ease->initWithAction(action, rate)) {
        delete ease;
        return nullptr;
    }
    ease->autorelease();
    return ease;
}

EaseInOut* EaseInOut::clone() const {
    return finishCopy(create(cloneInner(), getRate()));
}

// The same rate serves backwards because the halves mirror each other: rate 2 gives 0.125 at t =
// 0.25 and 0.875 at 0.75.
ActionInterval* EaseInOut::reverse() const {
    ActionInterval* inner = reverseInner();
    if (inner == nullptr) {
        return nullptr;
    }
    return EaseInOut::create(inner, getRate());
}

float EaseInOut::ease(float t) const {
    return easing::rateInOut(t, getRate());
}

} // namespace engine

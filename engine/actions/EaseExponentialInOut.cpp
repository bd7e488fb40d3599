/*
 * Runs a wrapped action along easing::exponentialInOut, and reverses into another object of its
 * own type.
 */
#include "engine/actions/EaseExponentialInOut.h"

#include "engine/actions/Easing.h"

namespace engine {

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* action) {
    auto* ease = new EaseExponentialInOut();
    if (!ease->initWithAction(action)) {
        delete ease;
        return nullptr;
    }
    ease->autorelease();
    return ease;
}

EaseExponentialInOut* EaseExponentialInOut::clone() const {
    return finishCopy(create(cloneInner()));
}

// No partner class is needed as f(t) + f(1 - t) = 1: t = 0.25 gives 0.015625 and t = 0.75 gives
// 0.984375.
ActionInterval* EaseExponentialInOut::reverse() const {
    ActionInterval* inner = reverseInner();
    if (inner == nullptr) {
        return nullptr;
    }
    return EaseExponentialInOut::create(inner);
}

float EaseExponentialInOut::ease(float t) const {
    return easing::exponentialInOut(t);
}

} // namespace engine

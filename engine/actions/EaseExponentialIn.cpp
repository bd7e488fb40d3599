/*
 * Runs a wrapped action along easing::exponentialIn and pairs with EaseExponentialOut for its
 * reverse.
 */
#include "engine/actions/EaseExponentialIn.h"

#include "engine/actions/EaseExponentialOut.h"
#include "engine/actions/Easing.h"

namespace engine {

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) {
    auto* ease = new EaseExponentialIn();
    if (!ease->initWithAction(action)) {
        delete ease;
        return nullptr;
    }
    ease->autorelease();
    return ease;
}

EaseExponentialIn* EaseExponentialIn::clone() const {
    return finishCopy(create(cloneInner()));
}

// The two curves mirror each other, so the reverse retraces the motion: at t = 0.5 this one gives
// 0.03125 and the other 0.96875.
ActionInterval* EaseExponentialIn::reverse() const {
    ActionInterval* inner = reverseInner();
    if (inner == nullptr) {
        return nullptr;
    }
    return EaseExponentialOut::create(inner);
}

float EaseExponentialIn::ease(float t) const {
    return easing::exponentialIn(t);
}

} // namespace engine

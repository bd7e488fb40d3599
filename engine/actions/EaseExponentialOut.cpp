/*
 * Runs a wrapped action along easing::exponentialOut and pairs with EaseExponentialIn for its
 * reverse.
 */
#include "engine/actions/EaseExponentialOut.h"

#include "engine/actions/EaseExponentialIn.h"
#include "engine/actions/Easing.h"

namespace engine {

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    auto* ease = new EaseExponentialOut();
    if (!ease->initWithAction(action)) {
        delete ease;
        return nullptr;
    }
    ease->autorelease();
    return ease;
}

EaseExponentialOut* EaseExponentialOut::clone() const {
    return finishCopy(create(cloneInner()));
}

ActionInterval* EaseExponentialOut::reverse() const {
    ActionInterval* inner = reverseInner();
    // Stops before a second ease is allocated when there is no reversed action to wrap, so callers
    // must expect null.
    if (inner == nullptr) {
        return nullptr;
    }
    return EaseExponentialIn::create(inner);
}

float EaseExponentialOut::ease(float t) const {
    return easing::exponentialOut(t);
}

} // namespace engine

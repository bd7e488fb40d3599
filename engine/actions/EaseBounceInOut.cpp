/*
 * Runs a wrapped action along easing::bounceInOut, with create as the one route to a new object,
 * for clone and reverse too.
 */
#include "engine/actions/EaseBounceInOut.h"

#include "engine/actions/Easing.h"

namespace engine {

EaseBounceInOut* EaseBounceInOut::create(ActionInterval* action) {
    auto* ease = new EaseBounceInOut();
    if (!ease->initWithAction(action)) {
        delete ease;
        return nullptr;
    }
    ease->autorelease();
    return ease;
}

EaseBounceInOut* EaseBounceInOut::clone() const {
    return finishCopy(create(cloneInner()));
}

// Keeps its own type because the curve is symmetric, f(t) = 1 - f(1 - t): 0.117 at t = 0.25 and
// 0.883 at 0.75.
ActionInterval* EaseBounceInOut::reverse() const {
    ActionInterval* inner = reverseInner();
    if (inner == nullptr) {
        return nullptr;
    }
    return EaseBounceInOut::create(inner);
}

float EaseBounceInOut::ease(float t) const {
    return easing::bounceInOut(t);
}

} // namespace engine

/*
 * Runs a wrapped action along easing::sineInOut, and reverses into another object of its own type.
 */
#include "engine/actions/EaseSineInOut.h"

#include "engine/actions/Easing.h"

namespace engine {

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    auto* ease = new EaseSineInOut();
    if (!ease->initWithAction(action)) {
        delete ease;
        return nullptr;
    }
    ease->autorelease();
    return ease;
}

EaseSineInOut* EaseSineInOut::clone() const {
    return finishCopy(create(cloneInner()));
}

// The curve is symmetric about its midpoint, so it fits both directions: t = 0.25 gives 0.146 and
// t = 0.75 gives 0.854.
ActionInterval* EaseSineInOut::reverse() const {
    ActionInterval* inner = reverseInner();
    if (inner == nullptr) {
        return nullptr;
    }
    return EaseSineInOut::create(inner);
}

float EaseSineInOut::ease(float t) const {
    return easing::sineInOut(t);
}

} // namespace engine

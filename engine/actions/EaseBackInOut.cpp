/*
 * Bends a wrapped action's progress with a curve that serves both directions.
 */
#include "engine/actions/EaseBackInOut.h"

#include "engine/actions/Easing.h"

namespace engine {

EaseBackInOut* EaseBackInOut::create(ActionInterval* action) {
    auto* ease = new EaseBackInOut();
    if (!ease->initWithAction(action)) {
        delete ease;
        return nullptr;
    }
    ease->autorelease();
    return ease;
}

EaseBackInOut* EaseBackInOut::clone() const {
    return finishCopy(create(cloneInner()));
}

ActionInterval* EaseBackInOut::reverse() const {
    ActionInterval* inner = reverseInner();
    if (inner == nullptr) {
        return nullptr;
    }
    // The curve mirrors onto itself, so the reverse needs no partner class, unlike EaseBackIn and
    // EaseBackOut.
    return EaseBackInOut::create(inner);
}

float EaseBackInOut::ease(float t) const {
    return easing::backInOut(t);
}

} // namespace engine

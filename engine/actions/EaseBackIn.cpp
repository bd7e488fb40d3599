/*
 * Bends a wrapped action's progress with the back-in curve and pairs with EaseBackOut for the
 * reverse.
 */
#include "engine/actions/EaseBackIn.h"

#include "engine/actions/EaseBackOut.h"
#include "engine/actions/Easing.h"

namespace engine {

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    auto* ease = new EaseBackIn();
    if (!ease->initWithAction(action)) {
        delete ease;
        return nullptr;
    }
    ease->autorelease();
    return ease;
}

EaseBackIn* EaseBackIn::clone() const {
    return finishCopy(create(cloneInner()));
}

ActionInterval* EaseBackIn::reverse() const {
    ActionInterval* inner = reverseInner();
    // With no reversed inner action there is nothing to wrap, so the caller gets null.
    if (inner == nullptr) {
        return nullptr;
    }
    return EaseBackOut::create(inner);
}

float EaseBackIn::ease(float t) const {
    return easing::backIn(t);
}

} // namespace engine

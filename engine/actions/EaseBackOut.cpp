/*
 * Bends a wrapped action's progress with the back-out curve and is the counterpart of EaseBackIn.
 */
#include "engine/actions/EaseBackOut.h"

#include "engine/actions/EaseBackIn.h"
#include "engine/actions/Easing.h"

namespace engine {

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    auto* ease = new EaseBackOut();
    if (!ease->initWithAction(action)) {
        delete ease;
        return nullptr;
    }
    ease->autorelease();
    return ease;
}

EaseBackOut* EaseBackOut::clone() const {
    return finishCopy(create(cloneInner()));
}

ActionInterval* EaseBackOut::reverse() const {
    ActionInterval* inner = reverseInner();
    if (inner == nullptr) {
        return nullptr;
    }
    // Reversing twice leads back to an EaseBackOut, as long as the inner action can be reversed
    // each time.
    return EaseBackIn::create(inner);
}

float EaseBackOut::ease(float t) const {
    return easing::backOut(t);
}

} // namespace engine

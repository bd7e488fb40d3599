/*
 * Runs a wrapped action along easing::sineIn and pairs with EaseSineOut for its reverse.
 */
#include "engine/actions/EaseSineIn.h"

#include "engine/actions/EaseSineOut.h"
#include "engine/actions/Easing.h"

namespace engine {

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    auto* ease = new EaseSineIn();
    if (!ease->initWithAction(action)) {
        delete ease;
        return nullptr;
    }
    ease->autorelease();
    return ease;
}

EaseSineIn* EaseSineIn::clone() const {
    return finishCopy(create(cloneInner()));
}

// The partner curve is the exact mirror, so the motion is retraced: at t = 0.5 this one gives
// 0.293 and EaseSineOut 0.707.
ActionInterval* EaseSineIn::reverse() const {
    ActionInterval* inner = reverseInner();
    if (inner == nullptr) {
        return nullptr;
    }
    return EaseSineOut::create(inner);
}

float EaseSineIn::ease(float t) const {
    return easing::sineIn(t);
}

} // namespace engine

/*
 * Runs a wrapped action along easing::sineOut and pairs with EaseSineIn for its reverse.
 */
#include "engine/actions/EaseSineOut.h"

#include "engine/actions/EaseSineIn.h"
#include "engine/actions/Easing.h"

namespace engine {

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    auto* ease = new EaseSineOut();
    // Init comes before autorelease, so a failed ease can be deleted outright and is not released
    // a second time later.
    if (!ease->initWithAction(action)) {
        delete ease;
        return nullptr;
    }
    ease->autorelease();
    return ease;
}

EaseSineOut* EaseSineOut::clone() const {
    return finishCopy(create(cloneInner()));
}

ActionInterval* EaseSineOut::reverse() const {
    ActionInterval* inner = reverseInner();
    if (inner == nullptr) {
        return nullptr;
    }
    return EaseSineIn::create(inner);
}

float EaseSineOut::ease(float t) const {
    return easing::sineOut(t);
}

} // namespace engine

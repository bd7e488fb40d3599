/*
 * Runs a wrapped action along easing::bounceOut and hands its reverse to EaseBounceIn, so
 * reversing twice comes back to this type.
 */
#include "engine/actions/EaseBounceOut.h"

#include "engine/actions/EaseBounceIn.h"
#include "engine/actions/Easing.h"

namespace engine {

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    auto* ease = new EaseBounceOut();
    // A failed object has not reached autorelease, so it must be deleted here or it would leak.
    if (!ease->initWithAction(action)) {
        delete ease;
        return nullptr;
    }
    ease->autorelease();
    return ease;
}

EaseBounceOut* EaseBounceOut::clone() const {
    return finishCopy(create(cloneInner()));
}

ActionInterval* EaseBounceOut::reverse() const {
    ActionInterval* inner = reverseInner();
    if (inner == nullptr) {
        return nullptr;
    }
    return EaseBounceIn::create(inner);
}

float EaseBounceOut::ease(float t) const {
    return easing::bounceOut(t);
}

} // namespace engine

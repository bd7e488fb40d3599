/*
 * Feeds a wrapped action's progress through easing::bounceIn; clone and reverse both build their
 * result through a create factory.
 */
#include "engine/actions/EaseBounceIn.h"

#include "engine/actions/EaseBounceOut.h"
#include "engine/actions/Easing.h"

namespace engine {

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) {
    auto* ease = new EaseBounceIn();
    if (!ease->initWithAction(action)) {
        delete ease;
        return nullptr;
    }
    ease->autorelease();
    return ease;
}

EaseBounceIn* EaseBounceIn::clone() const {
    return finishCopy(create(cloneInner()));
}

// Pairing with EaseBounceOut plays the motion back exactly, because out(t) = 1 - in(1 - t): at t =
// 0.5 they give 0.766 and 0.234.
ActionInterval* EaseBounceIn::reverse() const {
    ActionInterval* inner = reverseInner();
    if (inner == nullptr) {
        return nullptr;
    }
    return EaseBounceOut::create(inner);
}

float EaseBounceIn::ease(float t) const {
    return easing::bounceIn(t);
}

} // namespace engine

/*
 * Sets up a FadeTo with a fixed end opacity of 255, and reverses into a FadeOut.
 */
#include "engine/actions/FadeIn.h"

#include "engine/actions/FadeOut.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    action->initWithDuration(duration, 255);
    action->autorelease();
    return action;
}

FadeIn* FadeIn::clone() const {
    FadeIn* copy = create(getDuration());
    copyConfigurationTo(*copy);
    return copy;
}

// The reverse ends at 0, not at the opacity this fade started from.
FadeTo* FadeIn::reverse() const {
    return FadeOut::create(getDuration());
}

} // namespace engine

/*
 * Holds just a duration and adds no step of its own, so the base class alone lets the time pass.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime();
    action->setDuration(duration);
    action->autorelease();
    return action;
}

DelayTime* DelayTime::clone() const {
    DelayTime* copy = create(getDuration());
    copyConfigurationTo(*copy);
    return copy;
}

DelayTime* DelayTime::reverse() const {
    return clone();
}

} // namespace engine

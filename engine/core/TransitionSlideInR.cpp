/*
 * Mirrors the base slide by overriding the start position and the distance: a start at x = +width
 * followed by a move of -width brings the incoming scene to rest at x = 0.
 */
#include "engine/core/TransitionSlideInR.h"

#include "engine/core/Director.h"

namespace engine {

TransitionSlideInR* TransitionSlideInR::create(float duration, Scene* scene) {
    auto* transition = new TransitionSlideInR();
    if (!transition->initWithDuration(duration, scene)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

Vec2 TransitionSlideInR::incomingStartPosition() const {
    return {Director::getInstance().getWinSize().width, 0.f};
}

Vec2 TransitionSlideInR::slideDistance() const {
    return {-Director::getInstance().getWinSize().width, 0.f};
}

} // namespace engine

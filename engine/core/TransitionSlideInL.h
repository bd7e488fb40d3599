#pragma once

#include "engine/base/Vec2.h"
#include "engine/core/TransitionScene.h"

namespace engine {

class ActionInterval;

// The incoming scene slides in from the left: it starts one window width to
// the left, and both scenes move one window width to the right together over
// the duration (easing out at rate 2); then the transition finishes. The
// scenes never overlap. Engine-thread only.
class TransitionSlideInL : public TransitionScene {
public:
    [[nodiscard]] static TransitionSlideInL* create(float duration, Scene* scene);

protected:
    TransitionSlideInL() = default;

    void onTransitionStarted() override;
    // Where the incoming scene starts, and how far both scenes move.
    [[nodiscard]] virtual Vec2 incomingStartPosition() const;
    [[nodiscard]] virtual Vec2 slideDistance() const;

private:
    [[nodiscard]] ActionInterval* createEasedSlide() const;
};

} // namespace engine

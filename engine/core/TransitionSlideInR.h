#pragma once

#include "engine/core/TransitionSlideInL.h"

namespace engine {

// The incoming scene slides in from the right: it starts one window width to
// the right, and both scenes move one window width to the left together.
// Engine-thread only.
class TransitionSlideInR : public TransitionSlideInL {
public:
    [[nodiscard]] static TransitionSlideInR* create(float duration, Scene* scene);

protected:
    TransitionSlideInR() = default;

    [[nodiscard]] Vec2 incomingStartPosition() const override;
    [[nodiscard]] Vec2 slideDistance() const override;
};

} // namespace engine

#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades a node in: a fade to 255 from its current opacity.
class FadeIn : public FadeTo {
public:
    [[nodiscard]] static FadeIn* create(float duration);

    [[nodiscard]] FadeIn* clone() const override;
    // A fade out of the same duration.
    [[nodiscard]] FadeTo* reverse() const override;

protected:
    FadeIn() = default;
};

} // namespace engine

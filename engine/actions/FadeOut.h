#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades a node out: a fade to 0 from its current opacity.
class FadeOut : public FadeTo {
public:
    [[nodiscard]] static FadeOut* create(float duration);

    [[nodiscard]] FadeOut* clone() const override;
    // A fade in of the same duration.
    [[nodiscard]] FadeTo* reverse() const override;

protected:
    FadeOut() = default;
};

} // namespace engine

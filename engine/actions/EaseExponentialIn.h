#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Exponential ease in: f = 2^(10(t - 1)), exactly 0 at t = 0. The wrapped action is retained; the reverse eases the reversed action with the mirrored curve.
class EaseExponentialIn : public ActionEase {
public:
    // Null (with a log line) when `action` is null.
    [[nodiscard]] static EaseExponentialIn* create(ActionInterval* action);

    [[nodiscard]] EaseExponentialIn* clone() const override;
    [[nodiscard]] ActionInterval* reverse() const override;

protected:
    EaseExponentialIn() = default;

    [[nodiscard]] float ease(float t) const override;
};

} // namespace engine

#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Exponential ease out: f = 1 - 2^(-10t), exactly 1 at t = 1. The wrapped action is retained; the reverse eases the reversed action with the mirrored curve.
class EaseExponentialOut : public ActionEase {
public:
    // Null (with a log line) when `action` is null.
    [[nodiscard]] static EaseExponentialOut* create(ActionInterval* action);

    [[nodiscard]] EaseExponentialOut* clone() const override;
    [[nodiscard]] ActionInterval* reverse() const override;

protected:
    EaseExponentialOut() = default;

    [[nodiscard]] float ease(float t) const override;
};

} // namespace engine

#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Exponential ease in on the first half, out on the second. The wrapped action is retained; the reverse eases the reversed action with the same curve.
class EaseExponentialInOut : public ActionEase {
public:
    // Null (with a log line) when `action` is null.
    [[nodiscard]] static EaseExponentialInOut* create(ActionInterval* action);

    [[nodiscard]] EaseExponentialInOut* clone() const override;
    [[nodiscard]] ActionInterval* reverse() const override;

protected:
    EaseExponentialInOut() = default;

    [[nodiscard]] float ease(float t) const override;
};

} // namespace engine

#pragma once

#include "engine/actions/EaseRateAction.h"

namespace engine {

// Eases out: f = t^(1/rate). The wrapped action is retained; the reverse eases the reversed action with the mirrored curve.
class EaseOut : public EaseRateAction {
public:
    // Null (with a log line) when `action` is null.
    [[nodiscard]] static EaseOut* create(ActionInterval* action, float rate);

    [[nodiscard]] EaseOut* clone() const override;
    [[nodiscard]] ActionInterval* reverse() const override;

protected:
    EaseOut() = default;

    [[nodiscard]] float ease(float t) const override;
};

} // namespace engine

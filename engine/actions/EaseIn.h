#pragma once

#include "engine/actions/EaseRateAction.h"

namespace engine {

// Eases in: f = t^rate. The wrapped action is retained; the reverse eases the reversed action with the mirrored curve.
class EaseIn : public EaseRateAction {
public:
    // Null (with a log line) when `action` is null.
    [[nodiscard]] static EaseIn* create(ActionInterval* action, float rate);

    [[nodiscard]] EaseIn* clone() const override;
    [[nodiscard]] ActionInterval* reverse() const override;

protected:
    EaseIn() = default;

    [[nodiscard]] float ease(float t) const override;
};

} // namespace engine

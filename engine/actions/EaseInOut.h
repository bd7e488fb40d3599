#pragma once

#include "engine/actions/EaseRateAction.h"

namespace engine {

// Eases in and out: (2t)^rate / 2 on the first half, mirrored on the second. The wrapped action is retained; the reverse eases the reversed action with the same curve.
class EaseInOut : public EaseRateAction {
public:
    // Null (with a log line) when `action` is null.
    [[nodiscard]] static EaseInOut* create(ActionInterval* action, float rate);

    [[nodiscard]] EaseInOut* clone() const override;
    [[nodiscard]] ActionInterval* reverse() const override;

protected:
    EaseInOut() = default;

    [[nodiscard]] float ease(float t) const override;
};

} // namespace engine

#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Back ease out: overshoots slightly and comes back. The wrapped action is retained; the reverse eases the reversed action with the mirrored curve.
class EaseBackOut : public ActionEase {
public:
    // Null (with a log line) when `action` is null.
    [[nodiscard]] static EaseBackOut* create(ActionInterval* action);

    [[nodiscard]] EaseBackOut* clone() const override;
    [[nodiscard]] ActionInterval* reverse() const override;

protected:
    EaseBackOut() = default;

    [[nodiscard]] float ease(float t) const override;
};

} // namespace engine

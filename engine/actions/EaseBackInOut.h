#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Back ease in on the first half, out on the second. The wrapped action is retained; the reverse eases the reversed action with the same curve.
class EaseBackInOut : public ActionEase {
public:
    // Null (with a log line) when `action` is null.
    [[nodiscard]] static EaseBackInOut* create(ActionInterval* action);

    [[nodiscard]] EaseBackInOut* clone() const override;
    [[nodiscard]] ActionInterval* reverse() const override;

protected:
    EaseBackInOut() = default;

    [[nodiscard]] float ease(float t) const override;
};

} // namespace engine

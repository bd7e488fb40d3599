#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Bounce ease in on the first half, out on the second. The wrapped action is retained; the reverse eases the reversed action with the same curve.
class EaseBounceInOut : public ActionEase {
public:
    // Null (with a log line) when `action` is null.
    [[nodiscard]] static EaseBounceInOut* create(ActionInterval* action);

    [[nodiscard]] EaseBounceInOut* clone() const override;
    [[nodiscard]] ActionInterval* reverse() const override;

protected:
    EaseBounceInOut() = default;

    [[nodiscard]] float ease(float t) const override;
};

} // namespace engine

#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Bounce ease out: arrives like a dropped ball, bouncing four times. The wrapped action is retained; the reverse eases the reversed action with the mirrored curve.
class EaseBounceOut : public ActionEase {
public:
    // Null (with a log line) when `action` is null.
    [[nodiscard]] static EaseBounceOut* create(ActionInterval* action);

    [[nodiscard]] EaseBounceOut* clone() const override;
    [[nodiscard]] ActionInterval* reverse() const override;

protected:
    EaseBounceOut() = default;

    [[nodiscard]] float ease(float t) const override;
};

} // namespace engine

#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Sine ease out: f = sin(t * pi / 2). The wrapped action is retained; the reverse eases the reversed action with the mirrored curve.
class EaseSineOut : public ActionEase {
public:
    // Null (with a log line) when `action` is null.
    [[nodiscard]] static EaseSineOut* create(ActionInterval* action);

    [[nodiscard]] EaseSineOut* clone() const override;
    [[nodiscard]] ActionInterval* reverse() const override;

protected:
    EaseSineOut() = default;

    [[nodiscard]] float ease(float t) const override;
};

} // namespace engine

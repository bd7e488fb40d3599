#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Sine ease in: f = 1 - cos(t * pi / 2). The wrapped action is retained; the reverse eases the reversed action with the mirrored curve.
class EaseSineIn : public ActionEase {
public:
    // Null (with a log line) when `action` is null.
    [[nodiscard]] static EaseSineIn* create(ActionInterval* action);

    [[nodiscard]] EaseSineIn* clone() const override;
    [[nodiscard]] ActionInterval* reverse() const override;

protected:
    EaseSineIn() = default;

    [[nodiscard]] float ease(float t) const override;
};

} // namespace engine

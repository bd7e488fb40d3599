#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Sine ease in and out: f = (1 - cos(t * pi)) / 2. The wrapped action is retained; the reverse eases the reversed action with the same curve.
class EaseSineInOut : public ActionEase {
public:
    // Null (with a log line) when `action` is null.
    [[nodiscard]] static EaseSineInOut* create(ActionInterval* action);

    [[nodiscard]] EaseSineInOut* clone() const override;
    [[nodiscard]] ActionInterval* reverse() const override;

protected:
    EaseSineInOut() = default;

    [[nodiscard]] float ease(float t) const override;
};

} // namespace engine

#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Bounce ease in: the bounces of a dropped ball played backwards. The wrapped action is retained; the reverse eases the reversed action with the mirrored curve.
class EaseBounceIn : public ActionEase {
public:
    // Null (with a log line) when `action` is null.
    [[nodiscard]] static EaseBounceIn* create(ActionInterval* action);

    [[nodiscard]] EaseBounceIn* clone() const override;
    [[nodiscard]] ActionInterval* reverse() const override;

protected:
    EaseBounceIn() = default;

    [[nodiscard]] float ease(float t) const override;
};

} // namespace engine

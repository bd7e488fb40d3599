#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Back ease in: backs up slightly before it leaves. The wrapped action is retained; the reverse eases the reversed action with the mirrored curve.
class EaseBackIn : public ActionEase {
public:
    // Null (with a log line) when `action` is null.
    [[nodiscard]] static EaseBackIn* create(ActionInterval* action);

    [[nodiscard]] EaseBackIn* clone() const override;
    [[nodiscard]] ActionInterval* reverse() const override;

protected:
    EaseBackIn() = default;

    [[nodiscard]] float ease(float t) const override;
};

} // namespace engine

#pragma once

#include "engine/actions/EaseElastic.h"

namespace engine {

// Elastic ease in: winds up with growing swings before it leaves. The wrapped action is retained; the reverse eases the reversed action with the mirrored curve.
class EaseElasticIn : public EaseElastic {
public:
    // Null (with a log line) when `action` is null.
    [[nodiscard]] static EaseElasticIn* create(ActionInterval* action, float period = easing::kDefaultElasticPeriod);

    [[nodiscard]] EaseElasticIn* clone() const override;
    [[nodiscard]] ActionInterval* reverse() const override;

protected:
    EaseElasticIn() = default;

    [[nodiscard]] float ease(float t) const override;
};

} // namespace engine

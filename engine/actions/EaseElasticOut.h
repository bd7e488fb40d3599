#pragma once

#include "engine/actions/EaseElastic.h"

namespace engine {

// Elastic ease out: overshoots and settles with shrinking swings. The wrapped action is retained; the reverse eases the reversed action with the mirrored curve.
class EaseElasticOut : public EaseElastic {
public:
    // Null (with a log line) when `action` is null.
    [[nodiscard]] static EaseElasticOut* create(ActionInterval* action, float period = easing::kDefaultElasticPeriod);

    [[nodiscard]] EaseElasticOut* clone() const override;
    [[nodiscard]] ActionInterval* reverse() const override;

protected:
    EaseElasticOut() = default;

    [[nodiscard]] float ease(float t) const override;
};

} // namespace engine

#pragma once

#include "engine/actions/EaseElastic.h"

namespace engine {

// Elastic ease in on the first half, out on the second. The wrapped action is retained; the reverse eases the reversed action with the same curve.
class EaseElasticInOut : public EaseElastic {
public:
    // Null (with a log line) when `action` is null.
    [[nodiscard]] static EaseElasticInOut* create(ActionInterval* action, float period = easing::kDefaultElasticPeriod);

    [[nodiscard]] EaseElasticInOut* clone() const override;
    [[nodiscard]] ActionInterval* reverse() const override;

protected:
    EaseElasticInOut() = default;

    [[nodiscard]] float ease(float t) const override;
};

} // namespace engine

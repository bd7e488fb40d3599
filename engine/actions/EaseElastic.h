#pragma once

#include "engine/actions/ActionEase.h"
#include "engine/actions/Easing.h"

namespace engine {

// An elastic ease with the period of its oscillation (0.3 by default; a
// period of 0 or less is taken as the default).
class EaseElastic : public ActionEase {
public:
    [[nodiscard]] EaseElastic* clone() const override = 0;

    [[nodiscard]] float getPeriod() const { return m_period; }

protected:
    EaseElastic() = default;

    virtual bool initWithAction(ActionInterval* action, float period);

private:
    using ActionEase::initWithAction;

    float m_period = easing::kDefaultElasticPeriod;
};

} // namespace engine

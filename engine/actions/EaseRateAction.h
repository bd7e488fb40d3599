#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// An ease with a rate: the power of its curve.
class EaseRateAction : public ActionEase {
public:
    [[nodiscard]] EaseRateAction* clone() const override = 0;

    [[nodiscard]] float getRate() const { return m_rate; }

protected:
    EaseRateAction() = default;

    virtual bool initWithAction(ActionInterval* action, float rate);

private:
    using ActionEase::initWithAction;

    float m_rate = 1.f;
};

} // namespace engine

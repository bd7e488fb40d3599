/*
 * Stores the oscillation period for the elastic eases once the base accepts the action.
 */
#include "engine/actions/EaseElastic.h"

namespace engine {

bool EaseElastic::initWithAction(ActionInterval* action, float period) {
    if (!ActionEase::initWithAction(action)) {
        return false;
    }
    m_period = period > 0.f ? period : easing::kDefaultElasticPeriod;
    return true;
}

} // namespace engine

/*
 * Stores the rate as given, zero included, after the base init succeeds.
 */
#include "engine/actions/EaseRateAction.h"

namespace engine {

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    if (!ActionEase::initWithAction(action)) {
        return false;
    }
    m_rate = rate;
    return true;
}

} // namespace engine

/*
 * Fallback for timed actions that define no reverse: the request is logged and yields nullptr,
 * which callers must check.
 */
#include "engine/actions/FiniteTimeAction.h"

namespace engine {

FiniteTimeAction* FiniteTimeAction::reverse() const {
    logMissingReverse();
    return nullptr;
}

} // namespace engine

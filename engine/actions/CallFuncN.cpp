/*
 * Wraps a function that receives the node; the function is checked once, at creation, and the node
 * is read at each call.
 */
#include "engine/actions/CallFuncN.h"

#include "engine/base/Log.h"

namespace engine {

CallFuncN* CallFuncN::create(Function function) {
    auto* action = new CallFuncN();
    if (!action->initWithFunction(std::move(function))) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool CallFuncN::initWithFunction(Function function) {
    if (!function) {
        log(LogPriority::Warn, "engine", "CallFuncN::create(): expected a function to call");
        return false;
    }
    m_function = std::move(function);
    return true;
}

CallFuncN* CallFuncN::clone() const {
    // Only the function is passed on, not the node, so the copy calls with whichever node it runs
    // on.
    CallFuncN* copy = create(m_function);
    copyConfigurationTo(*copy);
    return copy;
}

CallFuncN* CallFuncN::reverse() const {
    return clone();
}

void CallFuncN::update(float /*t*/) {
    if (Node* target = getTarget()) {
        m_function(target);
    }
}

} // namespace engine

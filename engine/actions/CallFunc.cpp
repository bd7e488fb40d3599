/*
 * Wraps a plain function as an action; create() turns empty functions away, so update() can call
 * without checking.
 */
#include "engine/actions/CallFunc.h"

#include "engine/base/Log.h"

namespace engine {

CallFunc* CallFunc::create(Function function) {
    auto* action = new CallFunc();
    if (!action->initWithFunction(std::move(function))) {
        // Not yet autoreleased, so it is deleted directly.
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool CallFunc::initWithFunction(Function function) {
    if (!function) {
        log(LogPriority::Warn, "engine", "CallFunc::create(): expected a function to call");
        return false;
    }
    m_function = std::move(function);
    return true;
}

CallFunc* CallFunc::clone() const {
    // Copies the function object with what it captured; a captured pointer still names the same
    // object.
    CallFunc* copy = create(m_function);
    copyConfigurationTo(*copy);
    return copy;
}

CallFunc* CallFunc::reverse() const {
    return clone();
}

void CallFunc::update(float /*t*/) {
    if (getTarget() != nullptr) {
        m_function();
    }
}

} // namespace engine

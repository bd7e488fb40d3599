/*
 * Wraps a function together with the object handed to it. The function must be non-empty, while a
 * null object is accepted and reaches the function as null.
 */
#include "engine/actions/CallFuncO.h"

#include "engine/base/Log.h"

namespace engine {

CallFuncO* CallFuncO::create(Function function, Ref* object) {
    auto* action = new CallFuncO();
    if (!action->initWithFunction(std::move(function), object)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool CallFuncO::initWithFunction(Function function, Ref* object) {
    if (!function) {
        log(LogPriority::Warn, "engine", "CallFuncO::create(): expected a function to call");
        return false;
    }
    m_function = std::move(function);
    m_object = object;
    return true;
}

CallFuncO* CallFuncO::clone() const {
    // The object itself is not duplicated: both actions retain the same one, so changes to it show
    // in either call.
    CallFuncO* copy = create(m_function, m_object.get());
    copyConfigurationTo(*copy);
    return copy;
}

CallFuncO* CallFuncO::reverse() const {
    return clone();
}

void CallFuncO::update(float /*t*/) {
    if (getTarget() != nullptr) {
        // The call may drop the last other reference to the object.
        const RefPtr<Ref> keepObject(m_object);
        m_function(m_object.get());
    }
}

} // namespace engine

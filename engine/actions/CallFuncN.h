#pragma once

#include "engine/actions/ActionInstant.h"

#include <functional>

namespace engine {

// Calls a function with the node the action runs on. Like `CallFunc`, the
// member-function form does not retain the object it calls.
class CallFuncN : public ActionInstant {
public:
    using Function = std::function<void(Node*)>;

    // Null (with a log line) when `function` is empty.
    [[nodiscard]] static CallFuncN* create(Function function);
    // Calls `(target->*method)(node)`; `target` is not retained.
    template <typename T>
    [[nodiscard]] static CallFuncN* create(T* target, void (T::*method)(Node*)) {
        if (target == nullptr || method == nullptr) {
            return create(Function());
        }
        return create([target, method](Node* node) { (target->*method)(node); });
    }

    [[nodiscard]] CallFuncN* clone() const override;
    // Calling back is the same either way: a copy.
    [[nodiscard]] CallFuncN* reverse() const override;

    void update(float t) override;

protected:
    CallFuncN() = default;

    virtual bool initWithFunction(Function function);

private:
    Function m_function;
};

} // namespace engine

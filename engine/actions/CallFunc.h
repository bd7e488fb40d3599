#pragma once

#include "engine/actions/ActionInstant.h"

#include <functional>

namespace engine {

// Calls a function when it runs. The member-function form keeps a plain
// pointer to the object it calls and does not retain it: a scene's timelines
// hold call-backs into the scene, and retaining it from them would keep both
// alive for ever. Whoever destroys that object stops such actions first (a
// node's cleanup does it for the actions of the node and its children).
class CallFunc : public ActionInstant {
public:
    using Function = std::function<void()>;

    // Null (with a log line) when `function` is empty.
    [[nodiscard]] static CallFunc* create(Function function);
    // Calls `(target->*method)()`; `target` is not retained.
    template <typename T>
    [[nodiscard]] static CallFunc* create(T* target, void (T::*method)()) {
        if (target == nullptr || method == nullptr) {
            return create(Function());
        }
        return create([target, method]() { (target->*method)(); });
    }

    [[nodiscard]] CallFunc* clone() const override;
    // Calling back is the same either way: a copy.
    [[nodiscard]] CallFunc* reverse() const override;

    void update(float t) override;

protected:
    CallFunc() = default;

    virtual bool initWithFunction(Function function);

private:
    Function m_function;
};

} // namespace engine

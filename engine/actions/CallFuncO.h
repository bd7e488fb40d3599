#pragma once

#include "engine/actions/ActionInstant.h"
#include "engine/base/RefPtr.h"

#include <functional>

namespace engine {

// Calls a function with an object given when the action is made. The object
// is retained for as long as the action exists (it may be null); the object
// the member-function form calls is not retained, as with `CallFunc`. A copy
// calls the same function with the same object.
class CallFuncO : public ActionInstant {
public:
    using Function = std::function<void(Ref*)>;

    // Null (with a log line) when `function` is empty.
    [[nodiscard]] static CallFuncO* create(Function function, Ref* object);
    // Calls `(target->*method)(object)`; `target` is not retained, `object` is.
    template <typename T>
    [[nodiscard]] static CallFuncO* create(T* target, void (T::*method)(Ref*), Ref* object) {
        if (target == nullptr || method == nullptr) {
            return create(Function(), object);
        }
        return create([target, method](Ref* argument) { (target->*method)(argument); }, object);
    }

    [[nodiscard]] CallFuncO* clone() const override;
    // Calling back is the same either way: a copy.
    [[nodiscard]] CallFuncO* reverse() const override;

    void update(float t) override;

    [[nodiscard]] Ref* getObject() const { return m_object.get(); }

protected:
    CallFuncO() = default;

    virtual bool initWithFunction(Function function, Ref* object);

    [[nodiscard]] const Function& getFunction() const { return m_function; }

private:
    Function m_function;
    RefPtr<Ref> m_object;
};

} // namespace engine

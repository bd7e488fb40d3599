#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Wraps an interval action (spawns and sequences included) and maps its
// progress through an easing curve. The wrapped action is retained; the ease
// has its duration. The end point is passed through exactly: progress 1 stays 1.
class ActionEase : public ActionInterval {
public:
    [[nodiscard]] ActionEase* clone() const override = 0;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    [[nodiscard]] const Action* getNextStepChild() const override { return m_inner.get(); }

    [[nodiscard]] ActionInterval* getInnerAction() const { return m_inner.get(); }

protected:
    ActionEase() = default;

    // False with a log line when `action` is null.
    virtual bool initWithAction(ActionInterval* action);
    // The eased progress of `t`.
    [[nodiscard]] virtual float ease(float t) const = 0;

    // A copy of the wrapped action for a clone, and its reverse for a reverse
    // (nullptr when the wrapped action has none).
    [[nodiscard]] ActionInterval* cloneInner() const;
    [[nodiscard]] ActionInterval* reverseInner() const;

    // Gives a freshly created ease `made` (or nullptr) the configuration of
    // this one, and returns it.
    template <typename T>
    T* finishCopy(T* made) const {
        if (made != nullptr) {
            copyConfigurationTo(*made);
        }
        return made;
    }

private:
    RefPtr<ActionInterval> m_inner;
};

} // namespace engine

#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an action on another node as a step of this one: inside a sequence on
// a dialog, "fade the dimming layer, then scale the holder". Its duration is
// the action's. Both the action and the other node are retained while this
// action exists.
class TargetedAction : public ActionInterval {
public:
    // Null (with a log line) when `target` or `action` is null.
    [[nodiscard]] static TargetedAction* create(Node* target, FiniteTimeAction* action);
    ~TargetedAction() override;

    [[nodiscard]] TargetedAction* clone() const override;
    // The reversed action on the same node; nullptr when it has no reverse.
    [[nodiscard]] TargetedAction* reverse() const override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    [[nodiscard]] const Action* getNextStepChild() const override { return m_action.get(); }

    [[nodiscard]] Node* getForcedTarget() const { return m_forcedTarget.get(); }

protected:
    TargetedAction() = default;

    virtual bool initWithTarget(Node* target, FiniteTimeAction* action);

private:
    RefPtr<Node> m_forcedTarget;
    RefPtr<FiniteTimeAction> m_action;
};

} // namespace engine

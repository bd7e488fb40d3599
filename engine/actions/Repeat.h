#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an action `times` times in a row; its duration is `times` times the
// action's. The action is started afresh at each repetition and captures its
// start values again, so repeated relative actions accumulate. Each repetition
// ends exactly in the action's end state, the last one included. The action is
// retained.
class Repeat : public ActionInterval {
public:
    // Null (with a log line) when `action` is null.
    [[nodiscard]] static Repeat* create(FiniteTimeAction* action, unsigned int times);

    [[nodiscard]] Repeat* clone() const override;
    // Repeats the reversed action; nullptr when it has no reverse.
    [[nodiscard]] Repeat* reverse() const override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    [[nodiscard]] const Action* getNextStepChild() const override { return m_inner.get(); }

    [[nodiscard]] FiniteTimeAction* getInnerAction() const { return m_inner.get(); }

protected:
    Repeat() = default;

    virtual bool initWithAction(FiniteTimeAction* action, unsigned int times);

private:
    RefPtr<FiniteTimeAction> m_inner;
    unsigned int m_times = 1;
    unsigned int m_completed = 0;
};

} // namespace engine

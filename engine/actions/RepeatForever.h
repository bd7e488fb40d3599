#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an interval action again and again until it is stopped. When the
// action is done it starts afresh at once, carrying over the time the frame
// ran past its end. A zero-length action runs once per frame. It is never
// done. The action is retained.
class RepeatForever : public ActionInterval {
public:
    // Null (with a log line) when `action` is null.
    [[nodiscard]] static RepeatForever* create(ActionInterval* action);

    [[nodiscard]] RepeatForever* clone() const override;
    // Repeats the reversed action for ever; nullptr when it has no reverse.
    [[nodiscard]] RepeatForever* reverse() const override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return false; }
    [[nodiscard]] const Action* getNextStepChild() const override { return m_inner.get(); }

    [[nodiscard]] ActionInterval* getInnerAction() const { return m_inner.get(); }

protected:
    RepeatForever() = default;

    virtual bool initWithAction(ActionInterval* action);

private:
    RefPtr<ActionInterval> m_inner;
};

} // namespace engine

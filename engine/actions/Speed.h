#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an interval action faster or slower: each frame's delta is multiplied
// by the speed (2 runs it twice as fast, 0 holds it). It is done when the
// action is. The action is retained.
class Speed : public Action {
public:
    // Null (with a log line) when `action` is null.
    [[nodiscard]] static Speed* create(ActionInterval* action, float speed);

    [[nodiscard]] Speed* clone() const override;
    // The reversed action at the same speed; nullptr when it has no reverse.
    [[nodiscard]] Speed* reverse() const override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override;
    [[nodiscard]] const Action* getNextStepChild() const override { return m_inner.get(); }

    [[nodiscard]] float getSpeed() const { return m_speed; }
    // Negative speeds are taken as 0.
    void setSpeed(float speed) { m_speed = speed > 0.f ? speed : 0.f; }
    [[nodiscard]] ActionInterval* getInnerAction() const { return m_inner.get(); }

protected:
    Speed() = default;

    virtual bool initWithAction(ActionInterval* action, float speed);

private:
    RefPtr<ActionInterval> m_inner;
    float m_speed = 1.f;
};

} // namespace engine

#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action without duration: run on its own, it does its work at its first
// step and is done; inside a sequence it runs once when the sequence's time
// reaches it. Subclasses do their work in `update`.
class ActionInstant : public FiniteTimeAction {
public:
    [[nodiscard]] ActionInstant* clone() const override = 0;
    [[nodiscard]] ActionInstant* reverse() const override;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override;

protected:
    ActionInstant() = default;

private:
    bool m_hasRun = false;
};

} // namespace engine

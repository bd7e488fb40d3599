#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

#include <initializer_list>
#include <vector>

namespace engine {

// Runs its elements together; its duration is the longest of theirs. Every
// element starts at once and advances on its own duration; a shorter one then
// holds its end state while the longer ones go on. Instant elements run once,
// at the first step. The elements are retained.
class Spawn : public ActionInterval {
public:
    // Null (with a log line) when an element is null.
    [[nodiscard]] static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    [[nodiscard]] static Spawn* create(const std::vector<FiniteTimeAction*>& actions);

    [[nodiscard]] Spawn* clone() const override;
    // The reversed elements together; nullptr when an element has no reverse.
    [[nodiscard]] Spawn* reverse() const override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    [[nodiscard]] const Action* getNextStepChild() const override;

protected:
    Spawn() = default;

    virtual bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

private:
    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::vector<bool> m_isFinished;
};

} // namespace engine

#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action that runs over its duration. The first step after starting applies
// progress 0 and ignores that frame's delta; later steps add their deltas, and
// progress = min(1, elapsed / duration). The step that reaches the duration
// applies progress 1 exactly and the action is then done. A zero-duration
// interval applies its end state at its first step.
class ActionInterval : public FiniteTimeAction {
public:
    // Float sums of frame deltas are inexact: a time within this many seconds
    // of an end (of the action, of an element of a sequence, of a repetition)
    // counts as having reached it.
    static constexpr float kEndTolerance = 1e-5f;

    [[nodiscard]] ActionInterval* clone() const override = 0;
    [[nodiscard]] ActionInterval* reverse() const override;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override;

    // Seconds since the first step.
    [[nodiscard]] float getElapsed() const { return m_elapsed; }

protected:
    ActionInterval() = default;

    // Progress of the given elapsed time, with a little tolerance so that a
    // duration made of whole frames ends on the frame it should.
    [[nodiscard]] float progressAt(float elapsed) const;

private:
    float m_elapsed = 0.f;
    bool m_isFirstStep = true;
};

} // namespace engine

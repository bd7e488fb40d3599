#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action with a known duration in seconds: every interval action (0 or
// more) and every instant action (0). Sequences, spawns and repeats are built
// from these.
class FiniteTimeAction : public Action {
public:
    [[nodiscard]] FiniteTimeAction* clone() const override = 0;
    [[nodiscard]] FiniteTimeAction* reverse() const override;

    [[nodiscard]] float getDuration() const { return m_duration; }

protected:
    FiniteTimeAction() = default;

    // Negative durations are taken as 0.
    void setDuration(float duration) { m_duration = duration > 0.f ? duration : 0.f; }

private:
    float m_duration = 0.f;
};

} // namespace engine

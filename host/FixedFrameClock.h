#pragma once

#include "engine/base/Clock.h"

#include <cstdint>

// The engine's clock during a run of fixed-delta frames (the desktop host's
// scripted, headless runs): time moves only by the frames' deltas, so a
// finger's speed, a timer measured in milliseconds or an absence while paused
// come out the same however fast the machine runs the frames. It starts from
// another clock's reading moved on to its next whole second, so time never
// jumps back when it takes over and every run sees the same fractions.
// Engine thread only.
class FixedFrameClock : public engine::Clock {
public:
    // Continues from `clock`'s current readings.
    void startFrom(const engine::Clock& clock);
    void advance(double seconds);

    [[nodiscard]] double steadySeconds() const override { return m_steadySeconds; }
    [[nodiscard]] std::int64_t wallMilliseconds() const override;
    [[nodiscard]] std::int64_t wallMicroseconds() const override;

private:
    double m_steadySeconds = 0.0;
    std::int64_t m_startWallMicroseconds = 0;
    double m_elapsedSeconds = 0.0;
};

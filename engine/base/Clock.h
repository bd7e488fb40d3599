#pragma once

#include <cstdint>

namespace engine {

// Every reading of time in the engine and the app goes through the installed
// clock: the wall clock by default, a ManualClock in tests.
class Clock {
public:
    virtual ~Clock() = default;

    // Seconds on a steady clock, for frame deltas and durations.
    [[nodiscard]] virtual double steadySeconds() const = 0;
    // Milliseconds since the Unix epoch, for dates and elapsed times kept across runs.
    [[nodiscard]] virtual std::int64_t wallMilliseconds() const = 0;
    // Microseconds since the Unix epoch; clocks without a finer reading give
    // their milliseconds × 1000.
    [[nodiscard]] virtual std::int64_t wallMicroseconds() const { return wallMilliseconds() * 1000; }

    // The installed clock. Never null.
    [[nodiscard]] static Clock& get();
    // Installs `clock` (not owned; it must outlive its installation) or, with
    // null, the wall clock again.
    static void install(Clock* clock);
};

// The real clock of the machine.
class WallClock : public Clock {
public:
    [[nodiscard]] double steadySeconds() const override;
    [[nodiscard]] std::int64_t wallMilliseconds() const override;
    [[nodiscard]] std::int64_t wallMicroseconds() const override;
};

} // namespace engine

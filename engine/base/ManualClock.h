#pragma once

#include "engine/base/Clock.h"

#include <cstdint>

namespace engine {

// A clock that moves only when told to. For tests and scripted runs.
class ManualClock : public Clock {
public:
    explicit ManualClock(std::int64_t startWallMilliseconds = 1'700'000'000'000) : m_wall(startWallMilliseconds) {}

    [[nodiscard]] double steadySeconds() const override { return m_steady; }
    [[nodiscard]] std::int64_t wallMilliseconds() const override { return m_wall + static_cast<std::int64_t>(m_steady * 1000.0); }

    void advance(double seconds) { m_steady += seconds; }

private:
    double m_steady = 0.0;
    std::int64_t m_wall;
};

} // namespace engine

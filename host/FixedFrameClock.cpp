#include "host/FixedFrameClock.h"

#include <cmath>

void FixedFrameClock::startFrom(const engine::Clock& clock) {
    // Both readings move on to the next whole second, so every run sees the
    // same fractions: milliseconds rounded from them (a finger's intervals)
    // come out alike whenever the run starts.
    constexpr std::int64_t kMicrosecondsPerSecond = 1000000;
    m_steadySeconds = std::ceil(clock.steadySeconds());
    const std::int64_t wall = clock.wallMicroseconds();
    m_startWallMicroseconds = (wall / kMicrosecondsPerSecond + 1) * kMicrosecondsPerSecond;
    m_elapsedSeconds = 0.0;
}

void FixedFrameClock::advance(double seconds) {
    if (seconds <= 0.0) {
        return;
    }
    m_steadySeconds += seconds;
    m_elapsedSeconds += seconds;
}

std::int64_t FixedFrameClock::wallMilliseconds() const {
    return wallMicroseconds() / 1000;
}

std::int64_t FixedFrameClock::wallMicroseconds() const {
    return m_startWallMicroseconds + static_cast<std::int64_t>(std::llround(m_elapsedSeconds * 1e6));
}

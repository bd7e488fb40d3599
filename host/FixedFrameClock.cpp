#include "host/FixedFrameClock.h"

#include <cmath>

void FixedFrameClock::startFrom(const engine::Clock& clock) {
    m_steadySeconds = clock.steadySeconds();
    m_startWallMicroseconds = clock.wallMicroseconds();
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

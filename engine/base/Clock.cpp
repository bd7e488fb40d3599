/*
 * Keeps one process-wide pointer to the installed clock and implements the real clock on
 * std::chrono, with steady_clock for durations and system_clock for dates.
 */
#include "engine/base/Clock.h"

#include <chrono>

namespace engine {

namespace {
WallClock g_wallClock;
Clock* g_installedClock = nullptr;
} // namespace

Clock& Clock::get() {
    return g_installedClock != nullptr ? *g_installedClock : g_wallClock;
}

void Clock::install(Clock* clock) {
    g_installedClock = clock;
}

double WallClock::steadySeconds() const {
    using namespace std::chrono;
    // Counted from steady_clock's own epoch, so only the difference between two readings means
    // anything.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t WallClock::wallMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t WallClock::wallMicroseconds() const {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace engine

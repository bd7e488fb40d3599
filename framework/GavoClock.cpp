/*
 * Asks the engine's clock afresh on each call, caching nothing.
 */
#include "framework/GavoClock.h"

#include "engine/base/Clock.h"

std::int64_t GavoClock::getMillisecondNow() {
    return engine::Clock::get().wallMilliseconds();
}

/*
 * Checks that GavoClock reports the installed engine clock in milliseconds, first with a manual
 * clock, then with the wall clock.
 */
#include "framework/GavoClock.h"
#include "engine/base/Clock.h"
#include "engine/base/ManualClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

namespace {

TEST(GavoClockTest, ReadsTheInstalledClockInMilliseconds) {
    engine::ManualClock clock(1'700'000'000'123);
    engine::Clock::install(&clock);
    const std::int64_t first = GavoClock::getMillisecondNow();
    // Takes seconds: 0.1 is the 100 ms expected below.
    clock.advance(0.1);
    const std::int64_t second = GavoClock::getMillisecondNow();
    // The manual clock is a local, so it must be uninstalled before it goes out of scope.
    engine::Clock::install(nullptr);
    EXPECT_EQ(first, 1'700'000'000'123);
    EXPECT_EQ(second - first, 100);
}

TEST(GavoClockTest, TheWallClockGivesMillisecondsSinceTheEpochBeyondThirtyTwoBits) {
    using namespace std::chrono;
    const std::int64_t before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const std::int64_t now = GavoClock::getMillisecondNow();
    const std::int64_t after = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
    EXPECT_GT(now, std::int64_t{1} << 32);
}

} // namespace

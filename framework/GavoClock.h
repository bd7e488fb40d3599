#pragma once

#include <cstdint>

// The framework's millisecond clock, read through the engine's installed
// clock (the wall clock unless a test installs another).
class GavoClock {
public:
    GavoClock() = delete;

    // Wall-clock seconds × 1000 + microseconds ÷ 1000, in 64 bits.
    [[nodiscard]] static std::int64_t getMillisecondNow();
};

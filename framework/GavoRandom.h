#pragma once

#include <array>
#include <cstdint>

// The framework's random numbers: one process-wide WELL1024a generator
// (32 words of state and an index). On first use it is seeded from the current
// time in seconds through the C library's 48-bit generator: each word is one
// draw XOR (the next draw shifted left by 16 bits), and the index starts at 0.
// Engine-thread only.
class GavoRandom {
public:
    static constexpr int kStateWords = 32;
    using State = std::array<std::uint32_t, kStateWords>;

    GavoRandom() = delete;

    // The next output × 2^-32 × max: in [0, max) for max > 0.
    [[nodiscard]] static double random_raw(double max);
    [[nodiscard]] static float random(float max);
    // min + random_raw(max − min).
    [[nodiscard]] static float random(float min, float max);
    // random_raw(n) truncated towards zero: 0 … n − 1 for n > 0.
    [[nodiscard]] static int random_int(int n);
    // The wall clock in microseconds modulo n (0 … n − 1); 0 with a log line
    // when n is not positive.
    [[nodiscard]] static int random_int_from_time(int n);

    // The next 32-bit output of the generator.
    [[nodiscard]] static std::uint32_t nextWord();
    // Seeds as on first use, from `seconds` instead of the clock.
    static void seedFromSeconds(std::int64_t seconds);
    // Sets the whole state and the index (0 … 31); for tests and replays.
    static void setState(const State& state, int index);
};

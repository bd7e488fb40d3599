/*
 * Keeps one lazily seeded generator and derives the ranged draws from its 32-bit words. Seeding or
 * setting the state before the first draw keeps the clock out of it, which makes a sequence
 * repeatable. Every draw through nextWord moves the shared state on, so callers affect each
 * other's results; random_int_from_time reads only the clock.
 */
#include "framework/GavoRandom.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr const char* kTag = "GavoRandom";
constexpr unsigned int kIndexMask = 0x1fu;
// The generator's taps.
constexpr unsigned int kM1 = 3;
constexpr unsigned int kM2 = 24;
constexpr unsigned int kM3 = 10;
// 2^-32: the output word as a fraction of one.
constexpr double kWordToUnit = 2.32830643653869628906e-10;
// srand48 puts this below the seed's 32 bits.
constexpr unsigned short kSeedLowWord = 0x330E;
constexpr int kSeedHighDrawShift = 16;
constexpr std::int64_t kMillisecondsPerSecond = 1000;

struct Generator {
    GavoRandom::State state{};
    unsigned int index = 0;
    bool isSeeded = false;
};

Generator& generator() {
    static Generator gs_generator;
    return gs_generator;
}

std::uint32_t shiftedRight(unsigned int shift, std::uint32_t v) {
    return v ^ (v >> shift);
}

std::uint32_t shiftedLeft(unsigned int shift, std::uint32_t v) {
    return v ^ (v << shift);
}

void seedIfNeeded() {
    if (!generator().isSeeded) {
        // Whole seconds are the seed, so two processes first drawing within the same second get
        // the same sequence.
        GavoRandom::seedFromSeconds(engine::Clock::get().wallMilliseconds() / kMillisecondsPerSecond);
    }
}

} // namespace

void GavoRandom::seedFromSeconds(std::int64_t seconds) {
    // The state of srand48(seconds), kept here so that no one else's draws
    // are disturbed.
    const auto seed = static_cast<std::uint32_t>(seconds);
    // The low half of the seed comes first: 0x12345678 gives {0x330E, 0x5678, 0x1234}.
    unsigned short xsubi[3] = {kSeedLowWord, static_cast<unsigned short>(seed & 0xffffu),
                               static_cast<unsigned short>(seed >> 16)};
    Generator& g = generator();
    for (std::uint32_t& word : g.state) {
        // nrand48 advances xsubi in place, so the order of the two draws is part of the result. A
        // draw has 31 bits; the top bit of each word therefore comes from the second draw alone.
        const auto first = static_cast<std::uint32_t>(nrand48(xsubi));
        const auto second = static_cast<std::uint32_t>(nrand48(xsubi));
        word = first ^ (second << kSeedHighDrawShift);
    }
    g.index = 0;
    g.isSeeded = true;
}

void GavoRandom::setState(const State& state, int index) {
    Generator& g = generator();
    g.state = state;
    // The mask keeps the index within the state: 33 becomes 1 and -1 becomes 31.
    g.index = static_cast<unsigned int>(index) & kIndexMask;
    g.isSeeded = true;
}

std::uint32_t GavoRandom::nextWord() {
    seedIfNeeded();
    Generator& g = generator();
    State& s = g.state;
    const unsigned int i = g.index;
    // All inputs are read before the two writes below, which overwrite s[i] and the word z0 came
    // from. Adding 31 under the mask steps back by one: index 0 goes to 31, then 30.
    const std::uint32_t z0 = s[(i + 31) & kIndexMask];
    const std::uint32_t z1 = s[i] ^ shiftedRight(8, s[(i + kM1) & kIndexMask]);
    const std::uint32_t z2 =
        shiftedLeft(19, s[(i + kM2) & kIndexMask]) ^ shiftedLeft(14, s[(i + kM3) & kIndexMask]);
    s[i] = z1 ^ z2;
    s[(i + 31) & kIndexMask] = shiftedLeft(11, z0) ^ shiftedLeft(7, z1) ^ shiftedLeft(13, z2);
    g.index = (i + 31) & kIndexMask;
    return s[g.index];
}

double GavoRandom::random_raw(double max) {
    return static_cast<double>(nextWord()) * kWordToUnit * max;
}

float GavoRandom::random(float max) {
    return static_cast<float>(random_raw(max));
}

float GavoRandom::random(float min, float max) {
    return min + static_cast<float>(random_raw(static_cast<double>(max) - static_cast<double>(min)));
}

int GavoRandom::random_int(int n) {
    // For n = 10, the word 0xC0000000 is 0.75 of the range, so 7.5 becomes 7.
    return static_cast<int>(std::trunc(random_raw(n)));
}

int GavoRandom::random_int_from_time(int n) {
    // Zero would divide by zero below, and a negative n would turn into a huge unsigned modulus.
    if (n <= 0) {
        engine::log(engine::LogPriority::Warn, kTag, "random_int_from_time(%d): the range must be positive",
                    n);
        return 0;
    }
    const auto now = static_cast<std::uint64_t>(engine::Clock::get().wallMicroseconds());
    return static_cast<int>(now % static_cast<std::uint64_t>(n));
}

#include "framework/GavoRandom.h"
#include "engine/base/Clock.h"
#include "engine/base/ManualClock.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

GavoRandom::State unitState() {
    GavoRandom::State state{};
    state[0] = 1;
    return state;
}

// From the state with only word 0 set to 1, the recurrence gives by hand:
// 1st: z1 = 1, z0 = z2 = 0, new word 31 = z1 ^ z1 << 7 = 0x81.
// 2nd: index 31, z1 = 0x81, new word 30 = 0x81 ^ 0x4080 = 0x4001.
// 3rd: index 30, z1 = 0x4001, new word 29 = 0x4001 ^ 0x200080 = 0x204081.
// 4th: index 29, word 0 is now a tap: z1 = 0x204081 ^ 1 = 0x204080,
//      new word 28 = 0x204080 ^ 0x10204000 = 0x10000080.
TEST(GavoRandomTest, TheGeneratorFollowsTheWell1024aRecurrence) {
    GavoRandom::setState(unitState(), 0);
    const std::vector<std::uint32_t> expected = {0x81u, 0x4001u, 0x204081u, 0x10000080u};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("output " + std::to_string(i));
        EXPECT_EQ(GavoRandom::nextWord(), expected[i]);
    }
}

// The state of seed 1700000000 and the outputs that follow, from a separate
// reference of the POSIX 48-bit generator (x' = 0x5DEECE66D x + 11 mod 2^48,
// draws x' >> 17, seed (s << 16) | 0x330E) and the published recurrence.
TEST(GavoRandomTest, SeedingFromSecondsGivesTheStreamOfThe48BitGenerator) {
    GavoRandom::seedFromSeconds(1700000000);
    const std::vector<std::uint32_t> expected = {0x3952ca1fu, 0x59b84b51u, 0xdb6f0acdu,
                                                 0x48d52054u, 0x9e8edf3cu, 0x08ece6e4u};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("output " + std::to_string(i));
        EXPECT_EQ(GavoRandom::nextWord(), expected[i]);
    }
}

TEST(GavoRandomTest, TheScaledFormsMapTheOutputWordOntoTheirRange) {
    // 0x81 / 2^32 of each range.
    GavoRandom::setState(unitState(), 0);
    EXPECT_DOUBLE_EQ(GavoRandom::random_raw(4294967296.0), 129.0);
    GavoRandom::setState(unitState(), 0);
    EXPECT_FLOAT_EQ(GavoRandom::random(-1.f, 4294967295.f), 128.f);
    // 0x10000080 / 2^32 is just above 1/16.
    GavoRandom::setState(unitState(), 0);
    for (int i = 0; i < 3; ++i) {
        (void)GavoRandom::nextWord();
    }
    EXPECT_EQ(GavoRandom::random_int(32), 2);
}

TEST(GavoRandomTest, DegenerateRangesGiveTheirOnlyValue) {
    GavoRandom::seedFromSeconds(1700000000);
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(GavoRandom::random_int(1), 0);
        ASSERT_EQ(GavoRandom::random(2.f, 2.f), 2.f);
        ASSERT_EQ(GavoRandom::random_int(0), 0);
    }
}

TEST(GavoRandomTest, ValuesStayInsideTheirRangeAndReachBothEnds) {
    GavoRandom::seedFromSeconds(42);
    std::vector<int> seen(6, 0);
    for (int i = 0; i < 600; ++i) {
        const int value = GavoRandom::random_int(6);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 6);
        ++seen[static_cast<std::size_t>(value)];
        const float f = GavoRandom::random(-3.f, 5.f);
        ASSERT_GE(f, -3.f);
        ASSERT_LT(f, 5.f);
    }
    for (std::size_t v = 0; v < seen.size(); ++v) {
        EXPECT_GT(seen[v], 0) << "value " << v << " never drawn";
    }
}

class InstalledClock {
public:
    explicit InstalledClock(std::int64_t startMilliseconds) : m_clock(startMilliseconds) {
        engine::Clock::install(&m_clock);
    }
    ~InstalledClock() { engine::Clock::install(nullptr); }
    InstalledClock(const InstalledClock&) = delete;
    InstalledClock& operator=(const InstalledClock&) = delete;

private:
    engine::ManualClock m_clock;
};

TEST(GavoRandomTest, TheTimeFormIsTheMicrosecondClockModuloTheRange) {
    // 1,700,000,000,123 ms = 1,700,000,000,123,000 µs.
    InstalledClock clock(1'700'000'000'123);
    EXPECT_EQ(GavoRandom::random_int_from_time(7), 2);
    EXPECT_EQ(GavoRandom::random_int_from_time(1000003), 138300);
    EXPECT_EQ(GavoRandom::random_int_from_time(1), 0);
}

TEST(GavoRandomTest, TheTimeFormRefusesARangeThatIsNotPositive) {
    InstalledClock clock(1'700'000'000'123);
    for (const int n : {0, -5}) {
        SCOPED_TRACE(n);
        testing_support::LogCapture log;
        EXPECT_EQ(GavoRandom::random_int_from_time(n), 0);
        EXPECT_TRUE(log.contains("the range must be positive", "GavoRandom"));
    }
}

} // namespace

/*
 * Compares the float easing curves with independent references computed in double. The reference
 * functions come first, curveRows() pairs each curve with its reference, and two tests walk that
 * table: one samples the whole range, the other looks at the two ends. Two further tests check
 * features of a shape directly, the peak of backOut and the floor contacts of bounceOut. A curve
 * added to the table is covered by both table tests without more code.
 */
#include "engine/actions/Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::easing::kBackOvershoot;

constexpr double kPi = 3.14159265358979323846;
// The curves are computed in float; the references in double.
constexpr double kTolerance = 2e-5;

// The references below follow the textbook definitions of each curve, one
// formula per piece, in double precision.
double refExponentialIn(double t) {
    // The formula alone gives 2^-10, about 0.00098, at t = 0, which is far outside the tolerance,
    // so the start is set to 0 by hand.
    return t == 0.0 ? 0.0 : std::pow(2.0, 10.0 * (t - 1.0));
}
double refExponentialOut(double t) {
    // The same gap appears here at the other end: without the special case t = 1 would give about
    // 0.99902.
    return t == 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * t);
}
double refExponentialInOut(double t) {
    // Both halves give 0.5 at t = 0.5, since the power is 2^0 there, so the curve has no jump in
    // the middle.
    if (t < 0.5) {
        return t == 0.0 ? 0.0 : 0.5 * std::pow(2.0, 20.0 * t - 10.0);
    }
    return t == 1.0 ? 1.0 : 1.0 - 0.5 * std::pow(2.0, -20.0 * t + 10.0);
}
double refElasticOut(double t, double period) {
    if (t == 0.0 || t == 1.0) {
        return t;
    }
    // The shift by a quarter period starts the sine at -1, so the curve leaves from 0. At t = 1
    // with a period of 0.3 the sine is 0.5 and the formula would give about 1.00049, which is why
    // the ends are returned as they are.
    return std::pow(2.0, -10.0 * t) * std::sin((t - period / 4.0) * (2.0 * kPi) / period) + 1.0;
}
double refElasticIn(double t, double period) {
    // The out curve turned upside down and run backwards.
    return 1.0 - refElasticOut(1.0 - t, period);
}
double refElasticInOut(double t, double period) {
    // Each half runs a full curve at double speed and half height; at t = 0.5 the second piece
    // gives 0.5 + 0.5 * 0 = 0.5.
    return t < 0.5 ? 0.5 * refElasticIn(2.0 * t, period) : 0.5 + 0.5 * refElasticOut(2.0 * t - 1.0, period);
}
// Four parabolic arcs of the same curvature: each is centred on `centre`,
// where it reaches `top`, and arcs meet where they touch 1 (the floor).
double refBounceOut(double t) {
    struct Arc {
        double end, centre, top;
    };
    // For t = 0.5 the second arc applies: the distance from its centre is about -0.04545, its
    // square times 7.5625 is 0.015625, and adding 0.75 gives 0.765625.
    const Arc arcs[] = {{1.0 / 2.75, 0.0, 0.0},
                        {2.0 / 2.75, 1.5 / 2.75, 0.75},
                        {2.5 / 2.75, 2.25 / 2.75, 0.9375},
                        {1.0, 2.625 / 2.75, 0.984375}};
    for (const Arc& arc : arcs) {
        // The arcs must stay in order of their ends, as the first match wins. The last one also
        // takes t = 1, which the comparison alone would leave out, and gives 0.015625 + 0.984375 =
        // 1 there.
        if (t < arc.end || arc.end == 1.0) {
            const double d = t - arc.centre;
            return 7.5625 * d * d + arc.top;
        }
    }
    return 1.0;
}
double refBounceIn(double t) {
    return 1.0 - refBounceOut(1.0 - t);
}
double refBounceInOut(double t) {
    // The first half is refBounceIn(2t) at half height, written out.
    return t < 0.5 ? 0.5 * (1.0 - refBounceOut(1.0 - 2.0 * t)) : 0.5 * refBounceOut(2.0 * t - 1.0) + 0.5;
}
double refBackIn(double t, double k) {
    // The result is negative while t < k / (k + 1), about 0.63 for k = 1.70158; this is the pull
    // back before the start.
    return t * t * ((k + 1.0) * t - k);
}
double refBackOut(double t, double k) {
    const double u = t - 1.0;
    // u runs from -1 to 0, so t = 0 gives -(k + 1) + k + 1 = 0 and t = 1 gives 1.
    return u * u * ((k + 1.0) * u + k) + 1.0;
}
double refBackInOut(double t) {
    const double k = 1.70158 * 1.525;
    double u = t * 2.0;
    if (u < 1.0) {
        return 0.5 * (u * u * ((k + 1.0) * u - k));
    }
    // Moves the second half to the range -1 to 0. At t = 0.5 u becomes -1 and the result is 0.5 *
    // (-1 + 2) = 0.5, where the first half ends.
    u -= 2.0;
    return 0.5 * (u * u * ((k + 1.0) * u + k) + 2.0);
}
double refRateInOut(double t, double rate) {
    return t < 0.5 ? 0.5 * std::pow(2.0 * t, rate) : 1.0 - 0.5 * std::pow(2.0 - 2.0 * t, rate);
}

struct CurveRow {
    std::string name;
    std::function<float(float)> curve;
    std::function<double(double)> reference;
};

std::vector<CurveRow> curveRows() {
    using namespace engine::easing;
    // The rate of an out curve is used as its reciprocal: rate 5 is compared with t to the power
    // 0.2. Curves with a second parameter are wrapped in a lambda that fixes it, so that every row
    // takes t alone.
    return {
        {"rate in 2", [](float t) { return rateIn(t, 2.f); }, [](double t) { return t * t; }},
        {"rate in 0.5", [](float t) { return rateIn(t, 0.5f); }, [](double t) { return std::sqrt(t); }},
        {"rate out 2", [](float t) { return rateOut(t, 2.f); }, [](double t) { return std::sqrt(t); }},
        {"rate out 5", [](float t) { return rateOut(t, 5.f); }, [](double t) { return std::pow(t, 0.2); }},
        {"rate out 0.3", [](float t) { return rateOut(t, 0.3f); }, [](double t) { return std::pow(t, 1.0 / 0.3); }},
        {"rate in-out 2", [](float t) { return rateInOut(t, 2.f); }, [](double t) { return refRateInOut(t, 2.0); }},
        {"rate in-out 3", [](float t) { return rateInOut(t, 3.f); }, [](double t) { return refRateInOut(t, 3.0); }},
        {"exponential in", exponentialIn, refExponentialIn},
        {"exponential out", exponentialOut, refExponentialOut},
        {"exponential in-out", exponentialInOut, refExponentialInOut},
        {"sine in", sineIn, [](double t) { return 1.0 - std::cos(t * kPi / 2.0); }},
        {"sine out", sineOut, [](double t) { return std::sin(t * kPi / 2.0); }},
        {"sine in-out", sineInOut, [](double t) { return 0.5 * (1.0 - std::cos(t * kPi)); }},
        {"elastic in 0.3", [](float t) { return elasticIn(t, 0.3f); }, [](double t) { return refElasticIn(t, 0.3); }},
        {"elastic out 0.3", [](float t) { return elasticOut(t, 0.3f); }, [](double t) { return refElasticOut(t, 0.3); }},
        {"elastic out 0.45", [](float t) { return elasticOut(t, 0.45f); }, [](double t) { return refElasticOut(t, 0.45); }},
        {"elastic in-out 0.3", [](float t) { return elasticInOut(t, 0.3f); }, [](double t) { return refElasticInOut(t, 0.3); }},
        {"elastic with no period uses 0.3", [](float t) { return elasticOut(t, 0.f); }, [](double t) { return refElasticOut(t, 0.3); }},
        {"bounce in", bounceIn, refBounceIn},
        {"bounce out", bounceOut, refBounceOut},
        {"bounce in-out", bounceInOut, refBounceInOut},
        {"back in", backIn, [](double t) { return refBackIn(t, 1.70158); }},
        {"back out", backOut, [](double t) { return refBackOut(t, 1.70158); }},
        {"back in-out", backInOut, refBackInOut},
    };
}

TEST(EasingTest, EveryCurveMatchesItsReferenceOverTheWholeRange) {
    for (const CurveRow& row : curveRows()) {
        SCOPED_TRACE(row.name);
        for (int i = 0; i <= 200; ++i) {
            const double t = i / 200.0;
            // The curve gets t rounded to float while the reference gets the double, so the
            // tolerance also has to cover that rounding.
            EXPECT_NEAR(row.curve(static_cast<float>(t)), row.reference(t), kTolerance) << "t = " << t;
        }
    }
}

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (const CurveRow& row : curveRows()) {
        SCOPED_TRACE(row.name);
        // The ends are held to a limit twenty times tighter than the samples in between.
        EXPECT_NEAR(row.curve(0.f), 0.f, 1e-6f);
        EXPECT_NEAR(row.curve(1.f), 1.f, 1e-6f);
    }
}

TEST(EasingTest, BackOutOvershootsSlightlyBeforeSettling) {
    // The peak of t'^2((k+1)t' + k) + 1 lies at t' = -2k / (3(k+1)).
    const double peakShift = -2.0 * kBackOvershoot / (3.0 * (kBackOvershoot + 1.0));
    // With an overshoot of 1.70158 the shift is about -0.42, so the peak lies near t = 0.58 and is
    // about 1.1 high.
    const float peakT = static_cast<float>(1.0 + peakShift);
    const float peak = engine::easing::backOut(peakT);
    EXPECT_NEAR(peak, 1.1, 0.005);
    EXPECT_GT(peak, engine::easing::backOut(peakT - 0.05f));
    EXPECT_GT(peak, engine::easing::backOut(peakT + 0.05f));
}

TEST(EasingTest, BounceOutTouchesTheFloorAtEachBounce) {
    // These are the points where two arcs meet. Rounding may put t on either side, but both arcs
    // reach 1 there: the first gives 7.5625 / 2.75^2 = 1.
    for (const float t : {1.f / 2.75f, 2.f / 2.75f, 2.5f / 2.75f}) {
        SCOPED_TRACE(t);
        EXPECT_NEAR(engine::easing::bounceOut(t), 1.f, 1e-5f);
    }
}

} // namespace

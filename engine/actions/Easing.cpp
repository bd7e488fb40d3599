/*
 * Computes the easing curves as stateless functions of t. Most in-out curves are joined from an in
 * and an out curve by joinHalves, while the rate and sine ones have their own formula.
 */
#include "engine/actions/Easing.h"

#include <cmath>

namespace engine::easing {

namespace {
constexpr float kPi = 3.14159265358979323846f;

// An in-out curve made of `in` on the first half and `out` on the second.
template <typename In, typename Out>
float joinHalves(float t, In in, Out out) {
    // Each half is stretched to a full 0 to 1 run, then scaled by half: t = 0.75 gives 0.5 + 0.5 *
    // out(0.5).
    if (t < 0.5f) {
        return 0.5f * in(t * 2.f);
    }
    return 0.5f + 0.5f * out(t * 2.f - 1.f);
}

// Four parabolas that meet at height 1. As kStrength is kWidth squared, the first reaches 1 at t =
// 1 / 2.75; the second dips to 0.75 at its centre and is back at 1 by 2 / 2.75.
float bounceTime(float t) {
    constexpr float kStrength = 7.5625f;
    constexpr float kWidth = 2.75f;
    if (t < 1.f / kWidth) {
        return kStrength * t * t;
    }
    if (t < 2.f / kWidth) {
        t -= 1.5f / kWidth;
        return kStrength * t * t + 0.75f;
    }
    if (t < 2.5f / kWidth) {
        t -= 2.25f / kWidth;
        return kStrength * t * t + 0.9375f;
    }
    t -= 2.625f / kWidth;
    return kStrength * t * t + 0.984375f;
}

// Negative while t is below overshoot / (overshoot + 1), about 0.63 for 1.70158.
float backInWith(float t, float overshoot) {
    return t * t * ((overshoot + 1.f) * t - overshoot);
}

float backOutWith(float t, float overshoot) {
    const float shifted = t - 1.f;
    return shifted * shifted * ((overshoot + 1.f) * shifted + overshoot) + 1.f;
}

float validPeriod(float period) {
    return period > 0.f ? period : kDefaultElasticPeriod;
}
} // namespace

float rateIn(float t, float rate) {
    return std::pow(t, rate);
}

float rateOut(float t, float rate) {
    // Avoids dividing by zero; the curve becomes a step at t = 1.
    if (rate == 0.f) {
        return t >= 1.f ? 1.f : 0.f;
    }
    return std::pow(t, 1.f / rate);
}

float rateInOut(float t, float rate) {
    const float doubled = t * 2.f;
    if (doubled < 1.f) {
        return 0.5f * std::pow(doubled, rate);
    }
    return 1.f - 0.5f * std::pow(2.f - doubled, rate);
}

float exponentialIn(float t) {
    // The power alone would start at 2^-10, about 0.001, instead of 0.
    return t == 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f));
}

float exponentialOut(float t) {
    return t == 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
}

float exponentialInOut(float t) {
    return joinHalves(t, exponentialIn, exponentialOut);
}

float sineIn(float t) {
    return 1.f - std::cos(t * kPi / 2.f);
}

float sineOut(float t) {
    return std::sin(t * kPi / 2.f);
}

float sineInOut(float t) {
    return -0.5f * (std::cos(kPi * t) - 1.f);
}

float elasticIn(float t, float period) {
    // The decaying swing does not quite vanish at the far end, so both ends are returned exactly.
    if (t == 0.f || t == 1.f) {
        return t;
    }
    const float p = validPeriod(period);
    // A quarter period puts the sine at -1 when shifted is 0, which brings the curve to 1 there.
    const float shift = p / 4.f;
    const float shifted = t - 1.f;
    return -std::pow(2.f, 10.f * shifted) * std::sin((shifted - shift) * 2.f * kPi / p);
}

float elasticOut(float t, float period) {
    if (t == 0.f || t == 1.f) {
        return t;
    }
    const float p = validPeriod(period);
    const float shift = p / 4.f;
    return std::pow(2.f, -10.f * t) * std::sin((t - shift) * 2.f * kPi / p) + 1.f;
}

float elasticInOut(float t, float period) {
    return joinHalves(
        t, [period](float u) { return elasticIn(u, period); }, [period](float u) { return elasticOut(u, period); });
}

float bounceIn(float t) {
    return 1.f - bounceTime(1.f - t);
}

float bounceOut(float t) {
    return bounceTime(t);
}

float bounceInOut(float t) {
    return joinHalves(t, bounceIn, bounceOut);
}

float backIn(float t) {
    return backInWith(t, kBackOvershoot);
}

float backOut(float t) {
    return backOutWith(t, kBackOvershoot);
}

float backInOut(float t) {
    return joinHalves(
        t, [](float u) { return backInWith(u, kBackInOutOvershoot); },
        [](float u) { return backOutWith(u, kBackInOutOvershoot); });
}

} // namespace engine::easing

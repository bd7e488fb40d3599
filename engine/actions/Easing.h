#pragma once

namespace engine::easing {

// The easing curves the ease actions apply to an action's progress. Each maps
// t in [0, 1] to the eased progress, with f(0) = 0 and f(1) = 1; "in" curves
// start slowly, "out" curves end slowly, "in-out" curves do both, with the
// in curve on the first half and the out curve on the second.

// t^rate.
[[nodiscard]] float rateIn(float t, float rate);
// t^(1/rate).
[[nodiscard]] float rateOut(float t, float rate);
// (2t)^rate / 2 on the first half, mirrored on the second.
[[nodiscard]] float rateInOut(float t, float rate);

[[nodiscard]] float exponentialIn(float t);
// 1 - 2^(-10t), and exactly 1 at t = 1.
[[nodiscard]] float exponentialOut(float t);
[[nodiscard]] float exponentialInOut(float t);

[[nodiscard]] float sineIn(float t);
[[nodiscard]] float sineOut(float t);
[[nodiscard]] float sineInOut(float t);

// A spring that overshoots with an oscillation of `period` (0.3 is the usual value).
[[nodiscard]] float elasticIn(float t, float period);
[[nodiscard]] float elasticOut(float t, float period);
[[nodiscard]] float elasticInOut(float t, float period);

// A ball dropped on the floor: four bounces, each lower than the one before.
[[nodiscard]] float bounceIn(float t);
[[nodiscard]] float bounceOut(float t);
[[nodiscard]] float bounceInOut(float t);

// A slight overshoot: back out is t'^2((k+1)t' + k) + 1 with t' = t - 1 and
// k = 1.70158; back in-out uses a larger k (1.70158 * 1.525) so each half
// overshoots by the same share as the whole curve does.
[[nodiscard]] float backIn(float t);
[[nodiscard]] float backOut(float t);
[[nodiscard]] float backInOut(float t);

constexpr float kDefaultElasticPeriod = 0.3f;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = 1.70158f * 1.525f;

} // namespace engine::easing

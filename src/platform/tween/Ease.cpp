/*
 * Turns progress into an eased value with one closed formula per curve. No state is kept, so equal
 * arguments give equal results, and t is not clamped, so callers keep it in range.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace wl {
namespace {

constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four arcs of one parabola, shifted so that they meet at 1: n is d squared, so the first reaches
// 1 at t = 1/d. At t = 0.5 the second arc gives 7.5625 * 0.0021 + 0.75, about 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::OutCubic: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
        case Ease::InOutSine: return -(std::cos(std::numbers::pi_v<float> * t) - 1) / 2;
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::InOutBack: {
            if (t < 0.5f) {
                const float u = 2 * t;
                return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
            }
            const float u = 2 * t - 2;
            return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
        }
        case Ease::OutElastic: {
            // At t = 1 the formula leaves 2^-10 * 0.5, about 0.0005 above 1, so the ends are
            // returned outright.
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            constexpr float c4 = 2 * std::numbers::pi_v<float> / 3;
            return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * c4) + 1;
        }
        case Ease::OutBounce: return OutBounce(t);
    }
    return t;
}

}  // namespace wl

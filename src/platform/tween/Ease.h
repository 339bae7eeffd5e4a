/*
 * Each curve is a pure function of t, chosen by a switch. The Out curves run fast first and settle
 * at the end, while the InOut curves join two mirrored halves at t = 0.5. The back curves take
 * their overshoot from constants in ease_detail, and the bounce is worked out there piece by
 * piece.
 */
#pragma once
// Ease curves: f(0) = 0, f(1) = 1; the back and elastic curves overshoot in between.

#include <cmath>
#include <cstdint>
#include <numbers>

namespace wl {

enum class Ease : uint8_t {
    Linear,
    OutQuad,
    OutCubic,
    InOutQuad,
    InOutCubic,
    InOutSine,
    OutBack,
    InBack,
    InOutBack,
    OutElastic,
    OutBounce,
};

/// The curve at t in [0, 1]. Inline: every live tween calls it every frame.
inline float Evaluate(Ease ease, float t);

namespace ease_detail {

constexpr float kBack = 1.70158f;
// Each half of InOutBack is scaled by one half, so it needs a larger constant to keep the dip near
// 0.1, as in InBack. At t = 0.25, u is 0.5 and the result is 0.25 * (1.797 - 2.595) / 2, about
// -0.1.
constexpr float kBackInOut = kBack * 1.525f;

inline float OutBounce(float t) {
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

}  // namespace ease_detail

inline float Evaluate(Ease ease, float t) {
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
            // u runs from -1 to 0. At t = 0.5 the sum is 1 - 0.338 + 0.425, about 1.088, so the
            // curve is already past its end value and comes back.
            const float u = t - 1;
            return 1 + (ease_detail::kBack + 1) * u * u * u + ease_detail::kBack * u * u;
        }
        case Ease::InBack: return (ease_detail::kBack + 1) * t * t * t - ease_detail::kBack * t * t;
        case Ease::InOutBack: {
            if (t < 0.5f) {
                const float u = 2 * t;
                return u * u * ((ease_detail::kBackInOut + 1) * u - ease_detail::kBackInOut) / 2;
            }
            const float u = 2 * t - 2;
            return (u * u * ((ease_detail::kBackInOut + 1) * u + ease_detail::kBackInOut) + 2) / 2;
        }
        case Ease::OutElastic: {
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            constexpr float c4 = 2 * std::numbers::pi_v<float> / 3;
            return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * c4) + 1;
        }
        case Ease::OutBounce: return ease_detail::OutBounce(t);
    }
    // Reached only by a value outside the enum, which then behaves as Linear.
    return t;
}


}  // namespace wl

#pragma once
// Ease curves: f(0) = 0, f(1) = 1; the back and elastic curves overshoot in between.

#include <cstdint>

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

/// The curve at t in [0, 1].
float Evaluate(Ease ease, float t);

}  // namespace wl

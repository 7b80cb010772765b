#pragma once

namespace tb::tween {

// Shapes of a tween's progress over time. Each out curve mirrors its in curve; each in-out curve runs
// the in curve over the first half and the out curve over the second. Back curves pull back before
// they go (in) or overshoot before they settle (out).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
};

// Eased progress for linear progress t: exactly 0 at t <= 0 and exactly 1 at t >= 1, so every tween
// lands on its end value.
float Evaluate(Ease ease, float t);

}  // namespace tb::tween

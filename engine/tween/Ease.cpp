/*
 * Turns linear progress into eased progress from a small set of in curves. Out and InOut derive
 * the other shapes by flipping and halving those, so each formula is written once. Evaluate
 * settles both ends before it picks a curve.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace tb::tween {
namespace {

using Curve = float (*)(float);

// The common back overshoot (about 10 % beyond the end); in-out back uses the wider one that gives
// its halves the same look.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kInOutBackOvershoot = kBackOvershoot * 1.525f;

float Sine(float t) { return 1 - std::cos(t * std::numbers::pi_v<float> / 2); }
float Quad(float t) { return t * t; }
float Cubic(float t) { return t * t * t; }
float BackWith(float t, float overshoot) { return t * t * ((overshoot + 1) * t - overshoot); }
float Back(float t) { return BackWith(t, kBackOvershoot); }
float WideBack(float t) { return BackWith(t, kInOutBackOvershoot); }

float Out(Curve in, float t) { return 1 - in(1 - t); }
// The second half is the first turned about the point (0.5, 0.5). With Quad, t = 0.25 gives 0.5 *
// 0.5 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
float InOut(Curve in, float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

}  // namespace

float Evaluate(Ease ease, float t) {
    // The ends are returned as constants because float rounding in the curves could leave a value
    // just beside 0 or 1.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return Sine(t);
        case Ease::OutSine:
            return Out(Sine, t);
        case Ease::InOutSine:
            return InOut(Sine, t);
        case Ease::InQuad:
            return Quad(t);
        case Ease::OutQuad:
            return Out(Quad, t);
        case Ease::InOutQuad:
            return InOut(Quad, t);
        case Ease::InCubic:
            return Cubic(t);
        case Ease::OutCubic:
            return Out(Cubic, t);
        case Ease::InOutCubic:
            return InOut(Cubic, t);
        case Ease::InBack:
            return Back(t);
        case Ease::OutBack:
            return Out(Back, t);
        case Ease::InOutBack:
            return InOut(WideBack, t);
    }
    return t;
}

}  // namespace tb::tween

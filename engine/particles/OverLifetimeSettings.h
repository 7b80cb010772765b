#pragma once

#include "engine/particles/LifetimeCurve.h"
#include "engine/particles/RandomRange.h"

namespace tb::particles {

// How a particle changes as it ages. Left at their defaults, none of these changes anything.
struct OverLifetimeSettings {
    Gradient Color;                          // multiplies the start colour
    Curve Size;                              // multiplies the start size
    RandomRange<float> AngularVelocity = 0;  // degrees per second, picked at birth
    // Slows particles down, as air would: v *= 1 / (1 + dt · Drag) every step. Confetti floats.
    float Drag = 0;
};

}  // namespace tb::particles

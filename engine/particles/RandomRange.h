#pragma once

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace tb::particles {

// A start value: constant, or picked uniformly between two values for each particle (a colour between
// two colours is picked per particle along the line between them). A constant draws no random number.
template <class T>
struct RandomRange {
    T Min{};
    T Max{};

    RandomRange() = default;
    // Implicit, so that settings take a plain value: `StartSpeed = 4`.
    RandomRange(T constant) : Min(constant), Max(constant) {}
    RandomRange(T min, T max) : Min(min), Max(max) {}

    bool IsConstant() const { return Min == Max; }
    T Pick(Random& random) const { return IsConstant() ? Min : glm::mix(Min, Max, random.Value()); }
};

}  // namespace tb::particles

/*
 * Turns the value into a fraction of its source range and interpolates between the target ends by
 * it.
 */
#include "CodeBase/Infrastructure/Utils/Remap.h"

#include <algorithm>

namespace Pomrel::Infrastructure {

float Remap::DoRemap(float aMin, float aMax, float bMin, float bMax, float v) {
    // The equality test comes first to avoid dividing by zero. Mapping 2.5 from 0..10 to 100..200
    // gives t = 0.25 and the result 125.
    float t = aMin == aMax ? 0.0f : std::clamp((v - aMin) / (aMax - aMin), 0.0f, 1.0f);
    return bMin + (bMax - bMin) * t;
}

}  // namespace Pomrel::Infrastructure

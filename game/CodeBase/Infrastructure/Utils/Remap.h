#pragma once

namespace Pomrel::Infrastructure {

class Remap {
public:
    // Maps `v` from aMin..aMax onto bMin..bMax, clamped to the ends; an empty source range maps
    // everything to bMin.
    static float DoRemap(float aMin, float aMax, float bMin, float bMax, float v);
};

}  // namespace Pomrel::Infrastructure

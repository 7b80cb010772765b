#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace levelgen {

// One segment of a picture: a low slab standing on the board, its outline a convex polygon in the
// board's XZ plane (world units, any winding), its top `Height` above the board.
struct Slab {
    std::string Name;
    std::vector<glm::dvec2> Outline;  // (x, z)
    double Height = 0.125;
    glm::dvec4 Color{1};
    bool Spawn = true;  // whether the catalogue gives a spawn point (the top's centroid)
};

}  // namespace levelgen

#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace levelgen {

// A closed outline on the board, (x, z) points without the first repeated. Counter-clockwise (x right,
// z up) loops bound a region, clockwise ones a hole in it.
using Loop = std::vector<glm::dvec2>;

// Twice the signed area; positive for counter-clockwise loops.
double SignedArea2(const Loop& loop);
bool Contains(const Loop& loop, glm::dvec2 p);
// The loop with fewer points, none farther than `tolerance` from the original (Douglas-Peucker).
Loop Simplify(const Loop& loop, double tolerance);

}  // namespace levelgen

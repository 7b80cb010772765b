#pragma once

#include <vector>

namespace levelgen {

// For every cell of a width x depth lattice (row by row), the squared distance in cells to the
// nearest marked cell; cells far from every mark (or all, when none is marked) get a huge value.
std::vector<double> SquaredDistanceToMarked(const std::vector<bool>& marked, int width, int depth);

}  // namespace levelgen

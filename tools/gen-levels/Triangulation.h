#pragma once

#include <cstdint>
#include <vector>

#include "Loop.h"

namespace levelgen {

// Triangles covering a region bounded by `outer` (counter-clockwise) less its `holes` (clockwise, inside
// it, not touching it or each other), three indices a triangle, counter-clockwise. Points are numbered
// along `outer` first, then along each hole in turn. Holes are joined to the outline by bridges and the
// result is cut into ears; a region that cannot be cut is an error.
std::vector<uint32_t> Triangulate(const Loop& outer, const std::vector<const Loop*>& holes);

}  // namespace levelgen

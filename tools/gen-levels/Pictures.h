#pragma once

#include <vector>

#include "Picture.h"

namespace levelgen {

// The board the pictures lie on: x from -HalfWidth to HalfWidth, z from -HalfDepth to HalfDepth.
inline constexpr double kHalfWidth = 3;
inline constexpr double kHalfDepth = 4.5;

// Every picture the generator writes, in play order. A new level is one more entry here.
std::vector<Picture> Pictures();

}  // namespace levelgen

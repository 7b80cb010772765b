#pragma once

#include <cstdint>
#include <vector>

#include "Canvas.h"

namespace gensprites {

// The canvas as 8-bit straight-alpha RGBA, top row first. Texels that come out fully transparent take
// the colour of their nearest visible neighbours, so a filtered or scaled sprite shows no dark fringe.
std::vector<uint8_t> StraightTexels(const Canvas& canvas);

// Straight-alpha RGBA back to a premultiplied canvas, as a renderer would sample it.
Canvas FromStraightTexels(const std::vector<uint8_t>& texels, int width, int height);

}  // namespace gensprites

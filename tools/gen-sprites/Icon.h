#pragma once

#include "Shape.h"
#include "Sprite.h"

namespace gensprites {

// A white icon on the standard icon canvas.
Sprite Icon(const char* name, const Shape& glyph);
// The same with the "off" slash from top left to bottom right, cut free of the glyph by a gap.
Sprite SlashedIcon(const char* name, const Shape& glyph);

}  // namespace gensprites

#pragma once

#include "Canvas.h"

namespace gensprites {

// The game's icon for a phone's home screen and the page's manifest, `size` texels square: a coral stroke
// of paint swept across a lavender board by the glossy ball that laid it, on the page's peach. It fills
// the square (a phone may cut it to a circle or a squircle), its picture within the middle four fifths.
Canvas AppIcon(int size);

}  // namespace gensprites

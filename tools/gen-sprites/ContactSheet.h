#pragma once

#include <vector>

#include "Canvas.h"
#include "Sprite.h"

namespace gensprites {

// One picture to judge the sprites by: each at 1x on a dark tile, again near 64 px tinted on a
// coloured dot, and a small mock-up of a popup built from the sliced ones. `sprites` hold their
// texels as written (straight alpha read back), so edges look as they will in the game.
Canvas ContactSheet(const std::vector<Sprite>& sprites);

// `sprite` stretched to `width` x `height` by its nine-slice border.
Canvas NineSliced(const Sprite& sprite, int width, int height);

}  // namespace gensprites

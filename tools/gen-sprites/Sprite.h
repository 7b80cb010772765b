#pragma once

#include <optional>
#include <string>

#include "Canvas.h"

namespace gensprites {

// Texels kept unstretched at each edge of a nine-slice sprite, in the order sprites.json lists them.
struct SliceBorder {
    int Left;
    int Bottom;
    int Right;
    int Top;
};

struct Sprite {
    std::string Name;  // also the file name, with ".png"
    Canvas Image;
    std::optional<SliceBorder> Border;
};

}  // namespace gensprites

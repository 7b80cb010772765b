#pragma once

#include "PictureRenderer.h"

namespace levelgen {

// The board as the pictures are shown on it: a lavender tray with rounded corners, a little wider than
// the board, its top just under the pictures'.
class Tray {
public:
    static PictureRenderer::Part Part();
};

}  // namespace levelgen

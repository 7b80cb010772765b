#pragma once

#include <cstdint>

namespace tb {
class Layers;
}

namespace Pomrel::Scene {

// The physics layers the game scene names: the current segment's, the other segments', the
// invisible bounds' and the tray under the picture.
struct BoardLayers {
    static constexpr int Paintable = 8;
    static constexpr int NonPaintable = 9;
    static constexpr int Bounds = 10;
    static constexpr int Ground = 11;

    static void Name(tb::Layers& layers);
    // Everything the ball rolls on.
    static uint32_t GroundMask();
};

}  // namespace Pomrel::Scene

#pragma once

#include <array>

#include "engine/core/Math.h"

namespace Pomrel::Scene {

// The game scene's soft colours for the board and the ball, authored in sRGB.
struct BoardPalette {
    static constexpr glm::vec4 Background{0.99f, 0.90f, 0.84f, 1};
    static constexpr glm::vec4 Tray{0.80f, 0.74f, 0.90f, 1};
    // The segments' colours, in painting order: meadow, hill, sky.
    static constexpr std::array<glm::vec4, 3> Segments{{
        {0.46f, 0.80f, 0.60f, 1},
        {0.98f, 0.60f, 0.50f, 1},
        {0.50f, 0.70f, 0.96f, 1},
    }};
    static constexpr glm::vec4 Ink{0.33f, 0.26f, 0.42f, 1};
};

}  // namespace Pomrel::Scene

#pragma once

#include <array>

#include "engine/core/Math.h"

namespace Pomrel::Scene {

// The board scene's soft colours, authored in sRGB.
struct BoardPalette {
    static constexpr glm::vec4 Background{0.99f, 0.90f, 0.84f, 1};
    static constexpr glm::vec4 Tray{0.80f, 0.74f, 0.90f, 1};
    // An unpainted segment: warm paper with a hint of the colour it is waiting for.
    static constexpr glm::vec4 Paper{0.97f, 0.95f, 0.91f, 1};
    static constexpr float PaperTint = 0.2f;
    // The segments' colours, in painting order: meadow, hill, sky.
    static constexpr std::array<glm::vec4, 3> Segments{{
        {0.46f, 0.80f, 0.60f, 1},
        {0.98f, 0.60f, 0.50f, 1},
        {0.50f, 0.70f, 0.96f, 1},
    }};
    static constexpr glm::vec4 BarTrack{1, 1, 1, 0.75f};
    static constexpr glm::vec4 Ink{0.33f, 0.26f, 0.42f, 1};
};

}  // namespace Pomrel::Scene

#pragma once

#include "engine/core/Math.h"

namespace levelgen {

// The pictures' colours, authored in sRGB: soft, warm tones that sit together on the lavender board.
namespace palette {

inline constexpr glm::dvec4 Board{0.80, 0.74, 0.90, 1};
inline constexpr glm::dvec4 Backdrop{0.99, 0.90, 0.84, 1};
// An unpainted segment: warm paper with a hint of the colour it is waiting for.
inline constexpr glm::dvec4 Paper{0.97, 0.95, 0.91, 1};
inline constexpr double PaperTint = 0.2;

inline constexpr glm::dvec4 Meadow{0.46, 0.80, 0.60, 1};
inline constexpr glm::dvec4 Leaf{0.36, 0.70, 0.42, 1};
inline constexpr glm::dvec4 Moss{0.62, 0.80, 0.40, 1};
inline constexpr glm::dvec4 Coral{0.98, 0.60, 0.50, 1};
inline constexpr glm::dvec4 Tomato{0.93, 0.36, 0.33, 1};
inline constexpr glm::dvec4 Rose{0.96, 0.56, 0.70, 1};
inline constexpr glm::dvec4 Peach{0.99, 0.76, 0.56, 1};
inline constexpr glm::dvec4 Tangerine{0.98, 0.62, 0.28, 1};
inline constexpr glm::dvec4 Sun{0.99, 0.84, 0.36, 1};
inline constexpr glm::dvec4 Cream{0.99, 0.93, 0.76, 1};
inline constexpr glm::dvec4 Sand{0.91, 0.78, 0.58, 1};
inline constexpr glm::dvec4 Wood{0.72, 0.50, 0.36, 1};
inline constexpr glm::dvec4 Cocoa{0.55, 0.38, 0.32, 1};
inline constexpr glm::dvec4 Sky{0.50, 0.70, 0.96, 1};
inline constexpr glm::dvec4 Sea{0.32, 0.58, 0.86, 1};
inline constexpr glm::dvec4 Mint{0.56, 0.86, 0.80, 1};
inline constexpr glm::dvec4 Lilac{0.70, 0.58, 0.90, 1};
inline constexpr glm::dvec4 Plum{0.52, 0.40, 0.70, 1};
inline constexpr glm::dvec4 Snow{0.98, 0.98, 0.97, 1};
inline constexpr glm::dvec4 Stone{0.66, 0.66, 0.72, 1};
inline constexpr glm::dvec4 Ink{0.33, 0.26, 0.42, 1};

}  // namespace palette
}  // namespace levelgen

#pragma once

#include "engine/core/Math.h"

namespace tb::ui {

class RectTransform;

// Where a rectangle goes in its parent: anchors and pivot as fractions of the parent, position and
// size in canvas units, as a RectTransform takes them.
struct RectPlacement {
    glm::vec2 AnchorMin{0.5f};
    glm::vec2 AnchorMax{0.5f};
    glm::vec2 Pivot{0.5f};
    glm::vec2 Position{0};
    glm::vec2 Size{100};

    void ApplyTo(RectTransform& rect) const;
};

}  // namespace tb::ui

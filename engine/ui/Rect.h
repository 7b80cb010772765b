#pragma once

#include "engine/core/Math.h"

namespace tb::ui {

// An axis-aligned rectangle: its lower-left corner and its size (y up).
struct Rect {
    glm::vec2 Min{0};
    glm::vec2 Size{0};

    glm::vec2 Max() const { return Min + Size; }
    glm::vec2 Center() const { return Min + Size * 0.5f; }
    // Half-open, so that two rectangles sharing an edge never both claim a point on it.
    bool Contains(glm::vec2 point) const {
        return point.x >= Min.x && point.y >= Min.y && point.x < Min.x + Size.x && point.y < Min.y + Size.y;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace tb::ui

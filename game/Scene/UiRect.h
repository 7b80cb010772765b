#pragma once

#include "engine/ui/RectPlacement.h"

namespace Pomrel::Scene {

// Where a rectangle goes in its parent, in the canvas units of the 1080-wide phone reference.
struct UiRect : tb::ui::RectPlacement {
    // The parent's whole rectangle less `insets` (left, bottom, right, top).
    static UiRect Fill(glm::vec4 insets = glm::vec4(0));
    // `size`, its point `anchor` (fractions, also the pivot) at `position` from the same point of the parent.
    static UiRect At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
    static UiRect Centered(glm::vec2 size, glm::vec2 position = glm::vec2(0)) {
        return At({0.5f, 0.5f}, position, size);
    }
};

}  // namespace Pomrel::Scene

/*
 * Turns insets, or an anchor with position and size, into anchored placements.
 */
#include "Scene/UiRect.h"

namespace Pomrel::Scene {

UiRect UiRect::Fill(glm::vec4 insets) {
    // Insets of 30 left and 10 right give x 10 and width -40, relative to the parent's.
    return {{.AnchorMin = {0, 0},
             .AnchorMax = {1, 1},
             .Pivot = {0.5f, 0.5f},
             .Position = {(insets.x - insets.z) / 2, (insets.y - insets.w) / 2},
             .Size = {-(insets.x + insets.z), -(insets.y + insets.w)}}};
}

UiRect UiRect::At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    return {{.AnchorMin = anchor, .AnchorMax = anchor, .Pivot = anchor, .Position = position, .Size = size}};
}

}  // namespace Pomrel::Scene

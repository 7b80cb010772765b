#pragma once

#include "Scene/UiPalette.h"
#include "engine/ui/HorizontalAlignment.h"
#include "engine/ui/VerticalAlignment.h"

namespace Pomrel::Scene {

// How a label is set: size in canvas units, colour, alignment in its rectangle, and whether it is
// display text (titles, buttons, numbers: the rounded display face) or body text.
struct TextStyle {
    float Size = 48;
    glm::vec4 Color = UiPalette::Ink;
    tb::ui::HorizontalAlignment Horizontal = tb::ui::HorizontalAlignment::Center;
    tb::ui::VerticalAlignment Vertical = tb::ui::VerticalAlignment::Middle;
    bool Bold = true;
};

}  // namespace Pomrel::Scene

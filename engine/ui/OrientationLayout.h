#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/ILayoutController.h"

namespace tb::ui {

// Places its rectangle one way while its canvas is taller than wide and another while it is wider:
// a window laid out as a column upright and as a row on its side. Each layout pass applies the
// placement of the canvas's current shape, so turning the screen mid-game re-lays it at once.
class OrientationLayout : public Component, public ILayoutController {
public:
    struct Placement {
        glm::vec2 AnchorMin{0.5f};
        glm::vec2 AnchorMax{0.5f};
        glm::vec2 Pivot{0.5f};
        glm::vec2 Position{0};
        glm::vec2 Size{100};
    };

    OrientationLayout(const Placement& portrait, const Placement& landscape)
        : Portrait(portrait), Landscape(landscape) {}

    Placement Portrait;
    Placement Landscape;

    void ApplyLayout() override;
    void Awake() override;
};

}  // namespace tb::ui

#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/RectPlacement.h"

namespace tb::ui {

// Places its rectangle one way while its canvas is taller than wide and another while it is wider:
// a window laid out as a column upright and as a row on its side. Each layout pass applies the
// placement of the canvas's current shape, so turning the screen mid-game re-lays it at once.
class OrientationLayout : public Component, public ILayoutController {
public:
    OrientationLayout(const RectPlacement& portrait, const RectPlacement& landscape)
        : Portrait(portrait), Landscape(landscape) {}

    RectPlacement Portrait;
    RectPlacement Landscape;

    void ApplyLayout() override;
    void Awake() override;
};

}  // namespace tb::ui

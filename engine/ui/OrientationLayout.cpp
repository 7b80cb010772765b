#include "engine/ui/OrientationLayout.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tb::ui {

void OrientationLayout::ApplyLayout() {
    RectTransform& rect = RectTransform::Of(*this);
    const Canvas* canvas = rect.GetCanvas();
    if (!canvas) return;
    const Placement& place = canvas->Landscape() ? Landscape : Portrait;
    rect.SetAnchorMin(place.AnchorMin);
    rect.SetAnchorMax(place.AnchorMax);
    rect.SetPivot(place.Pivot);
    rect.SetSizeDelta(place.Size);
    rect.SetAnchoredPosition(place.Position);
}

void OrientationLayout::Awake() { RectTransform::Ensure(*this); }

}  // namespace tb::ui

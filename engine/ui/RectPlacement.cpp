/*
 * Copies a stored placement into a rectangle, setting the position after the anchors and pivot it
 * is measured from.
 */
#include "engine/ui/RectPlacement.h"

#include "engine/ui/RectTransform.h"

namespace tb::ui {

void RectPlacement::ApplyTo(RectTransform& rect) const {
    rect.SetAnchorMin(AnchorMin);
    rect.SetAnchorMax(AnchorMax);
    rect.SetPivot(Pivot);
    rect.SetSizeDelta(Size);
    rect.SetAnchoredPosition(Position);
}

}  // namespace tb::ui

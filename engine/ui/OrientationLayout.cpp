/*
 * Writes the placement matching the canvas's shape to the own rectangle on each pass; without a
 * canvas the rectangle stays untouched.
 */
#include "engine/ui/OrientationLayout.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tb::ui {

void OrientationLayout::ApplyLayout() {
    RectTransform& rect = RectTransform::Of(*this);
    const Canvas* canvas = rect.GetCanvas();
    if (!canvas) return;
    (canvas->Landscape() ? Landscape : Portrait).ApplyTo(rect);
}

void OrientationLayout::Awake() { RectTransform::Ensure(*this); }

}  // namespace tb::ui

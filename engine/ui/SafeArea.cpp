/*
 * Expresses the canvas's insets as fractional anchors, so the rectangle follows from its anchors
 * alone, with size delta and position held at zero.
 */
#include "engine/ui/SafeArea.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tb::ui {

void SafeArea::ApplyLayout() {
    RectTransform& rect = RectTransform::Of(*this);
    const Canvas* canvas = rect.GetCanvas();
    if (!canvas) return;
    glm::vec2 pixels = canvas->Size() * canvas->ScaleFactor();
    glm::vec4 insets = canvas->SafeAreaInsets();
    // On a width of 1000 pixels, x and z insets of 50 and 100 give anchors 0.05 and 0.9.
    rect.SetAnchorMin(glm::vec2(insets.x, insets.y) / pixels);
    rect.SetAnchorMax(glm::vec2(1) - glm::vec2(insets.z, insets.w) / pixels);
    rect.SetSizeDelta(glm::vec2(0));
    rect.SetAnchoredPosition(glm::vec2(0));
}

void SafeArea::Awake() { RectTransform::Ensure(*this); }

}  // namespace tb::ui

/*
 * Gives drawn UI elements their final colour, their pointer test and the rectangle that test
 * needs.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace tb::ui {

RectTransform& Graphic::GetRectTransform() const { return RectTransform::Of(*this); }

// Alphas multiply: authored 0.8, tint 0.5 and group 0.5 draw as 0.2.
glm::vec4 Graphic::DrawColor(glm::vec4 authored, float groupAlpha) const {
    glm::vec4 color = authored * _tint;
    color.a *= groupAlpha;
    return color;
}

bool Graphic::Raycast(glm::vec2 screenPoint, const render::Camera* camera) const {
    // The flag comes first and spares the rectangle test.
    return _raycastTarget &&
           RectTransformUtility::RectangleContainsScreenPoint(GetRectTransform(), screenPoint, camera);
}

void Graphic::Awake() { RectTransform::Ensure(*this); }

}  // namespace tb::ui

#include "engine/ui/Graphic.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tb::ui {

RectTransform& Graphic::GetRectTransform() const {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) throw std::logic_error("graphic on '" + Name() + "' has no RectTransform");
    return *rect;
}

bool Graphic::Raycast(glm::vec2 screenPoint, const render::Camera* camera) const {
    return _raycastTarget && GetRectTransform().ContainsScreenPoint(screenPoint, camera);
}

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
}

}  // namespace tb::ui

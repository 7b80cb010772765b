#include "engine/ui/Raycaster.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace tb::ui {

GameObject* Raycaster::Raycast(const Canvas& canvas, glm::vec2 screenPoint) {
    return Visit(canvas.GetGameObject(), screenPoint, canvas);
}

GameObject* Raycaster::Visit(GameObject& object, glm::vec2 screenPoint, const Canvas& canvas) {
    if (!object.ActiveInHierarchy()) return nullptr;
    const CanvasGroup* group = CanvasGroup::Find(object);
    if (group && !group->BlocksRaycasts()) return nullptr;
    // The reverse of the drawing order: last children first, each subtree before its root.
    const auto& children = object.GetTransform().Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (GameObject* hit = Visit((*child)->GetGameObject(), screenPoint, canvas)) return hit;
    }
    return Hits(object, screenPoint, canvas) ? &object : nullptr;
}

bool Raycaster::Hits(const GameObject& object, glm::vec2 screenPoint, const Canvas& canvas) {
    for (const auto& component : object.Components()) {
        auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (graphic && graphic->IsActiveAndEnabled() && graphic->Raycast(screenPoint, canvas.EventCamera())) {
            return true;
        }
    }
    return false;
}

}  // namespace tb::ui

/*
 * Walks the object tree under a canvas depth first and reports the objects whose graphics lie
 * under a screen point. Both public functions share Visit and differ only in the callback: one
 * stores the first object and stops the walk, the other collects and lets it go on.
 */
#include "engine/ui/Raycaster.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace tb::ui {

GameObject* Raycaster::Raycast(const Canvas& canvas, glm::vec2 screenPoint) {
    GameObject* hit = nullptr;
    auto first = [&](GameObject& object) {
        hit = &object;
        // True unwinds the whole recursion, so the first object offered, the topmost, is the
        // result.
        return true;
    };
    Visit(canvas.GetGameObject(), screenPoint, canvas, first);
    return hit;
}

void Raycaster::RaycastAll(const Canvas& canvas, glm::vec2 screenPoint, std::vector<GameObject*>& hits) {
    auto every = [&](GameObject& object) {
        hits.push_back(&object);
        return false;
    };
    Visit(canvas.GetGameObject(), screenPoint, canvas, every);
}

template <class Take>
bool Raycaster::Visit(GameObject& object, glm::vec2 screenPoint, const Canvas& canvas, Take& take) {
    // Each of these early returns drops the object together with its whole subtree. The mask is
    // checked before Hits, so it also limits the graphics on its own object.
    if (!object.ActiveInHierarchy()) return false;
    const CanvasGroup* group = CanvasGroup::Find(object);
    if (group && !group->BlocksRaycasts()) return false;
    const RectMask* mask = RectMask::Find(object);
    if (mask && !mask->Passes(screenPoint, canvas.EventCamera())) return false;
    // The reverse of the drawing order: last children first, each subtree before its root.
    const auto& children = object.GetTransform().Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (Visit((*child)->GetGameObject(), screenPoint, canvas, take)) return true;
    }
    // The callback runs only on a hit, and its answer becomes the stop signal for the callers
    // above.
    return Hits(object, screenPoint, canvas) && take(object);
}

bool Raycaster::Hits(const GameObject& object, glm::vec2 screenPoint, const Canvas& canvas) {
    for (const auto& component : object.Components()) {
        auto* graphic = dynamic_cast<const Graphic*>(component.get());
        // One matching graphic is enough, so an object with several is offered once.
        if (graphic && graphic->IsActiveAndEnabled() && graphic->Raycast(screenPoint, canvas.EventCamera())) {
            return true;
        }
    }
    return false;
}

}  // namespace tb::ui

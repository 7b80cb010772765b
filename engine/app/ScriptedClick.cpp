#include "engine/app/ScriptedClick.h"

#include <string>
#include <vector>

#include "engine/core/Excerpt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace tb::app {
namespace {

bool IsAtOrUnder(const GameObject& hit, const GameObject& object) {
    for (const Transform* t = &hit.GetTransform(); t; t = t->Parent()) {
        if (&t->GetGameObject() == &object) return true;
    }
    return false;
}

std::vector<ui::RectTransform*> ActiveNamed(World& world, std::string_view name) {
    std::vector<ui::RectTransform*> rects = world.GetScene().FindObjectsByType<ui::RectTransform>();
    std::erase_if(rects, [&](const ui::RectTransform* rect) { return rect->GetGameObject().Name() != name; });
    return rects;
}

// Why nothing of that name can be clicked, given the topmost target at the centre of the last one.
std::string Problem(World& world, std::string_view name, const GameObject* cover) {
    if (!world.GetScene().Find(name)) return "there is no such object";
    if (ActiveNamed(world, name).empty()) return "it is not active";
    if (!cover) return "nothing the pointer can hit is at its centre";
    return "'" + cover->Name() + "' covers its centre";
}

}  // namespace

bool ScriptedClick::Click(World& world, std::string_view name) {
    const auto& events = world.GetSubsystem<ui::EventSystem>();
    const GameObject* cover = nullptr;
    for (ui::RectTransform* rect : ActiveNamed(world, name)) {
        glm::vec2 centre = ui::RectTransformUtility::ScreenCenter(*rect);
        cover = events.Raycast(centre);
        if (!cover || !IsAtOrUnder(*cover, rect->GetGameObject())) continue;
        Pointer& pointer = world.GetPointer();
        pointer.Release(centre);
        pointer.Press(centre);
        pointer.Release(centre);
        return true;
    }
    Log::Warning("Cannot click '" + Excerpt(name) + "': " + Problem(world, name, cover));
    return false;
}

}  // namespace tb::app

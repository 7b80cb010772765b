#include "engine/app/ScriptedClick.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Excerpt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace tb::app {
namespace {

// Climbs from the hit object through its parents, so a hit on a label inside a button counts as a
// hit on the button.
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

// A finger cannot touch a point off the screen, though a raycast there may still hit the rectangle.
bool OnScreen(const ui::RectTransform& rect, glm::vec2 point) {
    const ui::Canvas* canvas = rect.GetCanvas();
    if (!canvas) return false;
    glm::vec2 size(canvas->PixelSize());
    return point.x >= 0 && point.y >= 0 && point.x < size.x && point.y < size.y;
}

std::string Pixels(glm::vec2 point) {
    return "(" + std::to_string(static_cast<int>(std::floor(point.x))) + ", " +
           std::to_string(static_cast<int>(std::floor(point.y))) + ")";
}

// Why nothing of that name can be clicked, given what was found at the centre of the last one.
struct Miss {
    const GameObject* Cover = nullptr;
    std::optional<glm::vec2> OffScreen;
};

std::string Problem(World& world, std::string_view name, const Miss& miss) {
    if (!world.GetScene().Find(name)) return "there is no such object";
    if (ActiveNamed(world, name).empty()) return "it is not active";
    if (miss.OffScreen) return "its centre " + Pixels(*miss.OffScreen) + " lies outside the screen";
    if (!miss.Cover) return "nothing the pointer can hit is at its centre";
    return "'" + miss.Cover->Name() + "' covers its centre";
}

}  // namespace

bool ScriptedClick::Click(World& world, std::string_view name) {
    const auto& events = world.GetSubsystem<ui::EventSystem>();
    Miss miss;
    for (ui::RectTransform* rect : ActiveNamed(world, name)) {
        // Where the object is now: a screen resized or a window shown since the last frame moves it.
        if (ui::Canvas* canvas = rect->GetCanvas()) canvas->Refresh();
        glm::vec2 centre = ui::RectTransformUtility::ScreenCenter(*rect);
        miss = {};
        if (!OnScreen(*rect, centre)) {
            miss.OffScreen = centre;
            continue;
        }
        miss.Cover = events.Raycast(centre);
        if (!miss.Cover || !IsAtOrUnder(*miss.Cover, rect->GetGameObject())) continue;
        Pointer& pointer = world.GetPointer();
        pointer.Release(centre);
        pointer.Press(centre);
        pointer.Release(centre);
        return true;
    }
    Log::Warning("Cannot click '" + Excerpt(name) + "': " + Problem(world, name, miss));
    return false;
}

}  // namespace tb::app

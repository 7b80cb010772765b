#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace tb {
class GameObject;
}

namespace tb::ui {

class Canvas;

// Finds what the pointer hits on a canvas: the graphics that are raycast targets and contain the point,
// topmost first. Topmost follows the drawing order: later siblings and deeper children are on top.
// Objects under a group that does not block raycasts are passed through; below a mask only what lies
// inside its rectangle is hit.
class Raycaster {
public:
    static GameObject* Raycast(const Canvas& canvas, glm::vec2 screenPoint);
    // Appends every object hit to `hits`, topmost first.
    static void RaycastAll(const Canvas& canvas, glm::vec2 screenPoint, std::vector<GameObject*>& hits);

private:
    // Offers each hit object to `take`, topmost first, until it returns true; true when it did.
    template <class Take>
    static bool Visit(GameObject& object, glm::vec2 screenPoint, const Canvas& canvas, Take& take);
    static bool Hits(const GameObject& object, glm::vec2 screenPoint, const Canvas& canvas);
};

}  // namespace tb::ui

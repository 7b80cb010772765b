#pragma once

#include "engine/core/Math.h"

namespace tb {
class GameObject;
}

namespace tb::ui {

class Canvas;

// Finds what the pointer hits on a canvas: the topmost graphic that is a raycast target and contains
// the point. Topmost follows the drawing order: later siblings and deeper children are on top. Objects
// under a group that does not block raycasts are passed through.
class Raycaster {
public:
    static GameObject* Raycast(const Canvas& canvas, glm::vec2 screenPoint);

private:
    static GameObject* Visit(GameObject& object, glm::vec2 screenPoint, const Canvas& canvas);
    static bool Hits(const GameObject& object, glm::vec2 screenPoint, const Canvas& canvas);
};

}  // namespace tb::ui

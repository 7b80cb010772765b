#pragma once

#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"

namespace tb {
class GameObject;
}
namespace tb::render {
class Camera;
}

namespace tb::ui {

// One pointer's state as UI handlers see it. Positions are screen pixels, origin bottom-left. The
// event system keeps one and updates it in place; handlers may also build their own to pass on.
struct PointerEventData {
    glm::vec2 Position{0};
    glm::vec2 PressPosition{0};
    glm::vec2 Delta{0};                   // since the previous event of this pointer
    WeakRef<GameObject> RaycastObject;    // the topmost target under the pointer at the press or release
    WeakRef<GameObject> RawPointerPress;  // the target the press hit
    WeakRef<GameObject> PointerPress;     // the object that took the press (its press or click handler)
    WeakRef<GameObject> PointerDrag;      // the object that takes the drag
    WeakRef<const render::Camera>
        PressEventCamera;  // the canvas's camera at the press; empty in overlay mode
    bool Dragging = false;
};

}  // namespace tb::ui

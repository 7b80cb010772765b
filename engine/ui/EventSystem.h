#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/ui/PointerEventData.h"

namespace tb {
class GameObject;
class Pointer;
class World;
}  // namespace tb

namespace tb::ui {

class Canvas;

// Routes the world's pointer (the mouse or the first finger) to the UI in the input phase. A press goes
// to the topmost raycast target under the pointer and bubbles up to the nearest object that handles
// presses; that object gets the release wherever it happens, and a click only when the release is over
// it again. A drag goes to the nearest drag handler above the pressed target once the pointer has moved
// DragThreshold pixels from the press, and stays with it wherever the pointer goes until the release.
// When the drag goes to another object than the press (a list scrolled from one of its buttons), the
// pressed object is released as the drag begins and gets no click. Raycasts run at presses and releases
// only; the event data is kept and updated in place, so a held or dragged pointer costs no allocations.
class EventSystem : public Subsystem {
public:
    explicit EventSystem(World& world) : _world(world) {}

    // Pixels the pointer moves from its press before a drag begins.
    float DragThreshold = 10;

    void OnInput() override;

    // The topmost raycast target under the screen point, over all enabled canvases, or null.
    GameObject* Raycast(glm::vec2 screenPoint) const;
    // Every raycast target under the screen point, topmost first, over all enabled canvases.
    std::vector<GameObject*> RaycastAll(glm::vec2 screenPoint) const;

private:
    // The enabled canvases, topmost first, fitted to their targets; valid until the next call.
    const std::vector<Canvas*>& RefreshedCanvases() const;
    GameObject* Raycast(glm::vec2 screenPoint, const Canvas*& canvas) const;
    void Press(const Pointer& pointer);
    void Move(const Pointer& pointer);
    void BeginDrag(GameObject& drag);
    void Release(const Pointer& pointer);

    World& _world;
    PointerEventData _data;
    bool _pressActive = false;
    // Reused by every raycast, so that a finger held on the screen allocates nothing frame by frame.
    mutable std::vector<Canvas*> _canvases;
};

}  // namespace tb::ui

/*
 * Turns the pointer's state in each frame into press, drag, release and click calls on UI objects.
 * OnInput picks the step; Press and Release raycast through the sorted canvases, while Move works
 * only from what Press stored. The steps share _data, which handlers receive by reference, so its
 * fields are set before the calls that read them. _pressActive spans the time from Press to
 * Release and keeps Move and Release from running without a press.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Raycaster.h"

namespace tb::ui {

void EventSystem::OnInput() {
    const Pointer& pointer = _world.GetPointer();
    // A press and a release can arrive between two frames in either order: a held press that ended
    // comes before a new one, a quick tap is pressed and released at once.
    if (pointer.ReleasedThisFrame() && _pressActive) Release(pointer);
    if (pointer.PressedThisFrame()) {
        Press(pointer);
        // Both steps read the pointer's current position, so a quick tap begins and ends at one
        // point.
        if (!pointer.Held()) Release(pointer);
    } else if (_pressActive && pointer.Delta() != glm::vec2(0)) {
        Move(pointer);
    }
}

GameObject* EventSystem::Raycast(glm::vec2 screenPoint) const {
    const Canvas* canvas = nullptr;
    return Raycast(screenPoint, canvas);
}

std::vector<GameObject*> EventSystem::RaycastAll(glm::vec2 screenPoint) const {
    std::vector<GameObject*> hits;
    for (Canvas* canvas : RefreshedCanvases()) Raycaster::RaycastAll(*canvas, screenPoint, hits);
    return hits;
}

// The refresh comes last, so only enabled canvases are fitted, and before any raycast tests them.
// The result is the member _canvases itself: another call rewrites it under a caller still looping
// over it.
const std::vector<Canvas*>& EventSystem::RefreshedCanvases() const {
    _world.GetScene().FindObjectsByType(_canvases);
    std::erase_if(_canvases, [](Canvas* c) { return !c->IsActiveAndEnabled(); });
    std::sort(_canvases.begin(), _canvases.end(), [](Canvas* a, Canvas* b) { return a->DrawsOver(*b); });
    for (Canvas* canvas : _canvases) canvas->Refresh();
    return _canvases;
}

// Writes canvas only on a hit, so callers set it to null first.
GameObject* EventSystem::Raycast(glm::vec2 screenPoint, const Canvas*& canvas) const {
    for (Canvas* candidate : RefreshedCanvases()) {
        if (GameObject* hit = Raycaster::Raycast(*candidate, screenPoint)) {
            canvas = candidate;
            return hit;
        }
    }
    return nullptr;
}

void EventSystem::Press(const Pointer& pointer) {
    const Canvas* canvas = nullptr;
    GameObject* hit = Raycast(pointer.Position(), canvas);
    _data.Position = _data.PressPosition = pointer.Position();
    _data.Delta = glm::vec2(0);
    _data.RaycastObject = hit;
    _data.RawPointerPress = hit;
    _data.PressEventCamera = canvas ? canvas->EventCamera() : nullptr;
    _data.Dragging = false;
    GameObject* pressed = ExecuteEvents::FindHandler<IPointerDownHandler>(hit);
    // A target that only handles clicks takes the press too, so that it can be clicked.
    _data.PointerPress = pressed ? pressed : ExecuteEvents::FindHandler<IPointerClickHandler>(hit);
    _data.PointerDrag = ExecuteEvents::FindHandler<IDragHandler>(hit);
    _pressActive = true;
    // Goes to pressed, not PointerPress: when only a click handler took the press, pressed is null
    // and Execute does nothing.
    ExecuteEvents::Execute<IPointerDownHandler>(pressed, &IPointerDownHandler::OnPointerDown, _data,
                                                "OnPointerDown");
}

void EventSystem::Move(const Pointer& pointer) {
    _data.Position = pointer.Position();
    _data.Delta = pointer.Delta();
    GameObject* drag = _data.PointerDrag.Get();
    if (!drag) return;
    glm::vec2 moved = _data.Position - _data.PressPosition;
    // Measured from the press, so slow movement adds up over frames. With a threshold of 10, an
    // offset of (6, 8) gives 36 + 64 = 100 and starts the drag; (7, 7) gives 98 and does not.
    if (!_data.Dragging && glm::dot(moved, moved) >= DragThreshold * DragThreshold) BeginDrag(*drag);
    if (_data.Dragging) ExecuteEvents::Execute<IDragHandler>(drag, &IDragHandler::OnDrag, _data, "OnDrag");
}

void EventSystem::BeginDrag(GameObject& drag) {
    _data.Dragging = true;
    GameObject* pressed = _data.PointerPress.Get();
    if (pressed && pressed != &drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(pressed, &IPointerUpHandler::OnPointerUp, _data,
                                                  "OnPointerUp");
        // Keeps Release from sending this object a second OnPointerUp or a click. A drag on the
        // pressed object itself leaves PointerPress set, so a click can still follow.
        _data.PointerPress = nullptr;
    }
    ExecuteEvents::Execute<IBeginDragHandler>(&drag, &IBeginDragHandler::OnBeginDrag, _data, "OnBeginDrag");
}

void EventSystem::Release(const Pointer& pointer) {
    _pressActive = false;
    _data.Position = pointer.Position();
    _data.Delta = pointer.Delta();
    GameObject* hit = Raycast(pointer.Position());
    _data.RaycastObject = hit;
    GameObject* pressed = _data.PointerPress.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, &IPointerUpHandler::OnPointerUp, _data, "OnPointerUp");
    // Only the nearest click handler above the hit counts: if the pressed object handles presses
    // alone and its parent handles clicks, neither is clicked.
    if (pressed && ExecuteEvents::FindHandler<IPointerClickHandler>(hit) == pressed) {
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, &IPointerClickHandler::OnPointerClick, _data,
                                                     "OnPointerClick");
    }
    if (_data.Dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(_data.PointerDrag.Get(), &IEndDragHandler::OnEndDrag, _data,
                                                "OnEndDrag");
    }
    // Cleared after the handlers have run, so OnPointerUp and OnPointerClick can still tell that a
    // drag was under way.
    _data.Dragging = false;
    _data.PointerPress = _data.RawPointerPress = _data.PointerDrag = nullptr;
    _data.PressEventCamera = nullptr;
}

}  // namespace tb::ui

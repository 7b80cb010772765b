#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace tb::ui {
class RectTransform;
}

namespace tb::input {

// A stick drawn on screen, on the UI object of its knob. A press remembers where it happened in the
// local space of the knob's parent rectangle; each drag moves the knob from its start by the pointer's
// offset from there, shortened to MovementRange, and writes offset / MovementRange (at most 1 long)
// into the 2D control at ControlPath; a release puts the knob back and writes (0, 0). It takes the
// presses, drags and releases that land on the knob from the event system, and those another component
// hands it. Conversions look through the event's press camera (none on an overlay canvas). The start is
// the knob's anchored position when the stick starts. A stick disabled or destroyed while deflected
// lets go the same way, so the control is never left held by a stick that is gone.
class OnScreenStick : public Component,
                      public ui::IPointerDownHandler,
                      public ui::IDragHandler,
                      public ui::IPointerUpHandler {
public:
    // Canvas units from the start to full deflection.
    float MovementRange = 50;
    // A writable 2D control, "<Joystick>/stick" for the virtual joystick.
    std::string ControlPath;

    void Start() override;
    void OnDisable() override;
    void OnPointerDown(const ui::PointerEventData& eventData) override;
    void OnDrag(const ui::PointerEventData& eventData) override;
    void OnPointerUp(const ui::PointerEventData& eventData) override;

private:
    ui::RectTransform& Knob() const;
    // The event's position in the knob's parent rectangle; false when it cannot be converted.
    bool ParentLocalPoint(const ui::PointerEventData& eventData, glm::vec2& local) const;
    void LetGo();
    void SendValueToControl(glm::vec2 value);

    glm::vec2 _startPos{0};
    glm::vec2 _pointerDownPos{0};
    bool _deflected = false;
};

}  // namespace tb::input

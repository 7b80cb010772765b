/*
 * Turns dragging a knob into values written to an input control. The press records where the
 * pointer went down in the parent's local space, each drag moves the knob by the offset from there
 * and sends that offset scaled to the movement range, and release puts the knob back and sends
 * zero. Start must have stored the knob's rest position first.
 */
#include "engine/input/OnScreenStick.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace tb::input {

void OnScreenStick::Start() { _startPos = Knob().AnchoredPosition(); }

void OnScreenStick::OnDisable() {
    // Without this the control would keep its last value when the stick is disabled mid-drag.
    if (_deflected) LetGo();
}

void OnScreenStick::OnPointerDown(const ui::PointerEventData& eventData) {
    ParentLocalPoint(eventData, _pointerDownPos);
}

void OnScreenStick::OnDrag(const ui::PointerEventData& eventData) {
    glm::vec2 position;
    if (!ParentLocalPoint(eventData, position)) return;
    glm::vec2 delta = position - _pointerDownPos;
    float length = glm::length(delta);
    // Shortens the offset but keeps its direction: with a range of 50, a delta of (60, 80) is 100
    // long, becomes (30, 40) and is sent as (0.6, 0.8).
    if (length > MovementRange) delta *= MovementRange / length;
    Knob().SetAnchoredPosition(_startPos + delta);
    SendValueToControl(MovementRange > 0 ? delta / MovementRange : glm::vec2(0));
}

void OnScreenStick::OnPointerUp(const ui::PointerEventData&) { LetGo(); }

ui::RectTransform& OnScreenStick::Knob() const { return ui::RectTransform::Of(*this); }

bool OnScreenStick::ParentLocalPoint(const ui::PointerEventData& eventData, glm::vec2& local) const {
    const ui::RectTransform* parent = Knob().ParentRectTransform();
    return parent && ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                         *parent, eventData.Position, eventData.PressEventCamera.Get(), local);
}

void OnScreenStick::LetGo() {
    Knob().SetAnchoredPosition(_startPos);
    SendValueToControl(glm::vec2(0));
}

void OnScreenStick::SendValueToControl(glm::vec2 value) {
    GetScene().GetWorld().GetSubsystem<InputSystem>().WriteValue(ControlPath, value);
    _deflected = value != glm::vec2(0);
}

}  // namespace tb::input

#include "Joystick/VirtualJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/input/OnScreenStick.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

VirtualJoystick::VirtualJoystick(const Settings& settings)
    : centerArea(settings.CenterArea),
      handle(settings.Handle),
      stickControlPath(settings.StickControlPath),
      movementRange(settings.MovementRange) {}

void VirtualJoystick::Awake() {
    baseRect = &tb::ui::RectTransform::Of(*this);
    canvas = baseRect->GetCanvas();
    bgCanvasGroup = centerArea->GetComponent<tb::ui::CanvasGroup>();
    if (!bgCanvasGroup) bgCanvasGroup = &centerArea->GetGameObject().AddComponent<tb::ui::CanvasGroup>();
    handleStickController = &handle->GetGameObject().AddComponent<tb::input::OnScreenStick>();
    handleStickController->MovementRange = movementRange;
    handleStickController->ControlPath = stickControlPath;

    centerArea->SetPivot(glm::vec2(0.5f));
    handle->SetAnchorMin(glm::vec2(0.5f));
    handle->SetAnchorMax(glm::vec2(0.5f));
    handle->SetPivot(glm::vec2(0.5f));
    handle->SetAnchoredPosition(glm::vec2(0));
    initialPosition = centerArea->AnchoredPosition();

    if (joystickType == VirtualJoystickType::Floating) {
        if (_showFirstTime) {
            _showFirstTime = false;  // the authored opacity stays until the first release
            return;
        }
        SetOpacity(_hideOnPointerUp ? 0 : 1);
    } else if (joystickType == VirtualJoystickType::Fixed) {
        SetOpacity(1);
    }
}

// The stick's press is the knob's centre, taken before a floating joystick moves: later drags then
// measure the finger's offset from the joystick's new centre. It goes in as the knob's world position
// without a camera, which converts back onto the knob itself on any canvas: without a camera a point
// looks straight along the view axis, and the knob lies on that line.
void VirtualJoystick::OnPointerDown(const tb::ui::PointerEventData& eventData) {
    tb::ui::PointerEventData press;
    press.Position = press.PressPosition = glm::vec2(handle->GetTransform().Position());
    handleStickController->OnPointerDown(press);
    if (joystickType != VirtualJoystickType::Floating) return;
    centerArea->SetAnchoredPosition(GetAnchoredPosition(eventData.Position));
    if (_hideOnPointerUp) SetOpacity(1);
}

void VirtualJoystick::OnDrag(const tb::ui::PointerEventData& eventData) {
    if (joystickType == VirtualJoystickType::Floating) handleStickController->OnDrag(eventData);
}

void VirtualJoystick::OnPointerUp(const tb::ui::PointerEventData&) {
    if (joystickType == VirtualJoystickType::Floating) {
        if (_centralizeOnPointerUp) centerArea->SetAnchoredPosition(initialPosition);
        SetOpacity(_hideOnPointerUp ? 0 : 1);
    }
    tb::ui::PointerEventData release;
    handleStickController->OnPointerUp(release);
}

// The touch area's size stands where a fixed-size area's size delta would: the two agree when its
// anchors coincide, and a stretched area still puts the joystick under the finger.
glm::vec2 VirtualJoystick::GetAnchoredPosition(glm::vec2 screenPosition) const {
    glm::vec2 local;
    if (!tb::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*baseRect, screenPosition,
                                                                          EventCamera(), local)) {
        return glm::vec2(0);
    }
    glm::vec2 size = baseRect->GetRect().Size;
    return local - centerArea->AnchorMax() * size + baseRect->Pivot() * size;
}

const tb::render::Camera* VirtualJoystick::EventCamera() const {
    const tb::ui::Canvas* enclosing = canvas.Get();
    return enclosing ? enclosing->EventCamera() : nullptr;
}

void VirtualJoystick::SetOpacity(float alpha) { bgCanvasGroup->SetAlpha(alpha); }

#pragma once

#include <string>

#include "Joystick/VirtualJoystickType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace tb::input {
class OnScreenStick;
}
namespace tb::render {
class Camera;
}
namespace tb::ui {
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace tb::ui

// The on-screen joystick, on its touch area: a background (centerArea) with a knob (handle) under
// which it puts an on-screen stick that feeds the stick control at stickControlPath. A press hands the
// stick a press at the knob's centre, so drags measure the finger's offset from the joystick's centre;
// a release always lets the stick go, writing (0, 0). The fixed kind moves only through drags that
// start on the knob, which the stick takes itself. The floating kind (VirtualJoystickFloating) moves
// under the finger at each press, steers with every drag over the touch area, and can hide and return
// to its starting place when released.
class VirtualJoystick : public tb::Component,
                        public tb::ui::IPointerDownHandler,
                        public tb::ui::IDragHandler,
                        public tb::ui::IPointerUpHandler {
public:
    // Authored. The knob is a child of the background, whose group opacity (CanvasGroup, added when it
    // has none) shows and hides the joystick.
    struct Settings {
        tb::ui::RectTransform* CenterArea = nullptr;
        tb::ui::RectTransform* Handle = nullptr;
        std::string StickControlPath;
        float MovementRange = 100;
    };

    explicit VirtualJoystick(const Settings& settings);

    // The creation step.
    void Awake() override;
    void OnPointerDown(const tb::ui::PointerEventData& eventData) override;
    void OnDrag(const tb::ui::PointerEventData& eventData) override;
    void OnPointerUp(const tb::ui::PointerEventData& eventData) override;

    // The anchored position that puts centerArea's pivot under the screen point, for a background whose
    // anchors coincide; (0, 0) when the point cannot be converted onto the touch area.
    glm::vec2 GetAnchoredPosition(glm::vec2 screenPosition) const;

    tb::ui::RectTransform& CenterArea() const { return *centerArea; }
    tb::ui::RectTransform& Handle() const { return *handle; }
    VirtualJoystickType JoystickType() const { return joystickType; }
    bool ShowFirstTime() const { return _showFirstTime; }
    void SetShowFirstTime(bool show) { _showFirstTime = show; }

protected:
    tb::ui::RectTransform* centerArea;
    tb::ui::RectTransform* handle;
    std::string stickControlPath;
    float movementRange;
    VirtualJoystickType joystickType = VirtualJoystickType::Fixed;
    bool _hideOnPointerUp = false;
    bool _showFirstTime = false;
    bool _centralizeOnPointerUp = true;

private:
    const tb::render::Camera* EventCamera() const;
    void SetOpacity(float alpha);

    tb::WeakRef<tb::ui::Canvas> canvas;
    tb::ui::RectTransform* baseRect = nullptr;
    tb::input::OnScreenStick* handleStickController = nullptr;
    tb::ui::CanvasGroup* bgCanvasGroup = nullptr;
    glm::vec2 initialPosition{0};
};

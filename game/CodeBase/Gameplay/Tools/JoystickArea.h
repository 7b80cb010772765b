#pragma once

#include "engine/core/Component.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"

namespace tb::ui {
class RectTransform;
}

namespace Pomrel::Gameplay {

// A screen area that shows the joystick background while it is touched: a press shows it, a click
// (released over the area) hides it. A release elsewhere leaves it shown.
class JoystickArea : public tb::Component,
                     public tb::ui::IPointerDownHandler,
                     public tb::ui::IPointerClickHandler {
public:
    // Authored.
    struct Settings {
        tb::ui::RectTransform* Background = nullptr;
        tb::ui::RectTransform* Handle = nullptr;
    };

    explicit JoystickArea(const Settings& settings)
        : _background(settings.Background), _handle(settings.Handle) {}

    void OnPointerDown(const tb::ui::PointerEventData& eventData) override;
    void OnPointerClick(const tb::ui::PointerEventData& eventData) override;

private:
    tb::ui::RectTransform* _background;
    [[maybe_unused]] tb::ui::RectTransform* _handle;  // authored with the area; nothing moves it here
};

}  // namespace Pomrel::Gameplay

#pragma once

#include "engine/core/Component.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

class VirtualJoystick;
namespace Pomrel::Game {
class SignalBus;
}

// A press area laid over the joystick during the tutorial: a press counts as the tap the tutorial
// waits for (JoystickTapSignal) without reaching the joystick; the release goes on to the joystick.
class JoystickTutorialCrutch : public tb::Component,
                               public tb::ui::IPointerDownHandler,
                               public tb::ui::IPointerUpHandler {
public:
    // Authored.
    struct Settings {
        ::VirtualJoystick* VirtualJoystick = nullptr;
    };

    explicit JoystickTutorialCrutch(const Settings& settings) : _virtualJoystick(settings.VirtualJoystick) {}

    void Construct(Pomrel::Game::SignalBus& signalBus);

    void OnPointerDown(const tb::ui::PointerEventData& eventData) override;
    void OnPointerUp(const tb::ui::PointerEventData& eventData) override;

private:
    ::VirtualJoystick* _virtualJoystick;
    Pomrel::Game::SignalBus* _signalBus = nullptr;
};

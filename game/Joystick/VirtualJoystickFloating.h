#pragma once

#include "Joystick/VirtualJoystick.h"

namespace Pomrel::Game {
class SignalBus;
}

// The joystick that sits where the thumb rests: it jumps under the finger at every press and raises
// JoystickTapSignal then; released, it hides when hideOnPointerUp and returns to its starting place
// when centralizeOnPointerUp. With showFirstTime it keeps its authored opacity until the first release.
class VirtualJoystickFloating : public VirtualJoystick {
public:
    // Authored.
    struct Settings {
        VirtualJoystick::Settings Joystick;
        bool HideOnPointerUp = false;
        bool CentralizeOnPointerUp = true;
        bool ShowFirstTime = false;
    };

    explicit VirtualJoystickFloating(const Settings& settings);

    void Construct(Pomrel::Game::SignalBus& signalBus);

    void Awake() override;
    void OnPointerDown(const tb::ui::PointerEventData& eventData) override;

private:
    bool hideOnPointerUp;
    bool centralizeOnPointerUp;
    bool showFirstTime;
    Pomrel::Game::SignalBus* _signalBus = nullptr;
};

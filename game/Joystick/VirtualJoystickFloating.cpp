/*
 * Configures the base joystick as floating and adds a signal to each press. Construct must supply
 * the bus before the first press, which raises the signal through it.
 */
#include "Joystick/VirtualJoystickFloating.h"

#include "CodeBase/Game/EventBusEvents/JoystickTapSignal.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"

VirtualJoystickFloating::VirtualJoystickFloating(const Settings& settings)
    : VirtualJoystick(settings.Joystick),
      hideOnPointerUp(settings.HideOnPointerUp),
      centralizeOnPointerUp(settings.CentralizeOnPointerUp),
      showFirstTime(settings.ShowFirstTime) {}

void VirtualJoystickFloating::Construct(Pomrel::Game::SignalBus& signalBus) { _signalBus = &signalBus; }

void VirtualJoystickFloating::Awake() {
    // The base's Awake picks the starting opacity from these fields, so they are set before it
    // runs.
    _hideOnPointerUp = hideOnPointerUp;
    _centralizeOnPointerUp = centralizeOnPointerUp;
    _showFirstTime = showFirstTime;
    joystickType = VirtualJoystickType::Floating;
    VirtualJoystick::Awake();
}

void VirtualJoystickFloating::OnPointerDown(const tb::ui::PointerEventData& eventData) {
    VirtualJoystick::OnPointerDown(eventData);
    // Raised last, so listeners find the joystick already moved.
    _signalBus->Raise<Pomrel::Game::JoystickTapSignal>();
}

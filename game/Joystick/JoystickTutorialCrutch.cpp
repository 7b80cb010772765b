/*
 * Splits a pointer gesture: the press raises a signal, while the release is forwarded.
 */
#include "Joystick/JoystickTutorialCrutch.h"

#include "CodeBase/Game/EventBusEvents/JoystickTapSignal.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "Joystick/VirtualJoystick.h"

void JoystickTutorialCrutch::Construct(Pomrel::Game::SignalBus& signalBus) { _signalBus = &signalBus; }

void JoystickTutorialCrutch::OnPointerDown(const tb::ui::PointerEventData&) {
    _virtualJoystick->SetShowFirstTime(false);
    _signalBus->Raise<Pomrel::Game::JoystickTapSignal>();
}

void JoystickTutorialCrutch::OnPointerUp(const tb::ui::PointerEventData& eventData) {
    // The joystick gets this release without a matching press; its stick is still let go.
    _virtualJoystick->OnPointerUp(eventData);
}

#pragma once

#include "CodeBase/Game/SignalBusModule/ISignal.h"

namespace Pomrel::Game {

// The virtual joystick (or the tutorial's overlay on it) was pressed.
struct JoystickTapSignal : ISignal {};

}  // namespace Pomrel::Game

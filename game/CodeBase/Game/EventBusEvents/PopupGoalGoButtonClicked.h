#pragma once

#include "CodeBase/Game/SignalBusModule/ISignal.h"

namespace Pomrel::Game {

// The goal popup's go button started the level preview.
struct PopupGoalGoButtonClicked : ISignal {};

}  // namespace Pomrel::Game

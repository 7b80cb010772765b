#pragma once

#include "CodeBase/Game/SignalBusModule/ISignal.h"

namespace Pomrel::Game {

// The whole picture has been shown; the game is about to finish.
struct ImagePaintedSignal : ISignal {};

}  // namespace Pomrel::Game

#pragma once

#include "CodeBase/Game/SignalBusModule/ISignal.h"

namespace Pomrel::Game {

// First step of the win sequence, before the camera shows the whole picture.
struct ImagePaintedPreCameraSig : ISignal {};

}  // namespace Pomrel::Game

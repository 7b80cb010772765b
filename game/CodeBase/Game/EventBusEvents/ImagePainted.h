#pragma once

#include "CodeBase/Game/SignalBusModule/ISignal.h"

namespace Pomrel::Game {

// The picture's last segment is painted; the image rule starts the win sequence.
struct ImagePainted : ISignal {};

}  // namespace Pomrel::Game

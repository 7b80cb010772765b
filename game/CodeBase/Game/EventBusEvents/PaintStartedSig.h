#pragma once

#include "CodeBase/Game/SignalBusModule/ISignal.h"

class PaintableManager;

namespace Pomrel::Game {

// The game started for a level: painting may begin. Logged by name only until the event log can
// name a segment set.
struct PaintStartedSig : ISignal {
    ::PaintableManager* PaintableManager = nullptr;  // the level's segment set
};

}  // namespace Pomrel::Game

#pragma once

#include "CodeBase/Game/SignalBusModule/ISignal.h"
#include "engine/core/EventLog.h"

class PaintableManager;

namespace Pomrel::Game {

// The game started for a level: painting may begin.
struct PaintStartedSig : ISignal {
    ::PaintableManager* PaintableManager = nullptr;  // the level's segment set
};

// The segment set as the index of its current segment, an empty one as null.
tb::EventFields SignalFields(const PaintStartedSig& started);

}  // namespace Pomrel::Game

#pragma once

#include "CodeBase/Game/SignalBusModule/ISignal.h"

class Paintable;

namespace Pomrel::Game {

// The segment set started, or moved on to its next segment. Logged by name only until the event log
// can name a segment by its index in the level.
struct PaintableChanged : ISignal {
    ::Paintable* PrevPaintable = nullptr;  // none for the first segment of a level
    ::Paintable* CurrPaintable = nullptr;  // the segment that has just become current
};

}  // namespace Pomrel::Game

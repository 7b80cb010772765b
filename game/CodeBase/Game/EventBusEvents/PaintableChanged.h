#pragma once

#include "CodeBase/Game/SignalBusModule/ISignal.h"
#include "engine/core/EventLog.h"

class Paintable;

namespace Pomrel::Game {

// The segment set started, or moved on to its next segment.
struct PaintableChanged : ISignal {
    ::Paintable* PrevPaintable = nullptr;  // none for the first segment of a level
    ::Paintable* CurrPaintable = nullptr;  // the segment that has just become current
};

// Each segment as its index in its level, an empty one as null.
tb::EventFields SignalFields(const PaintableChanged& changed);

}  // namespace Pomrel::Game

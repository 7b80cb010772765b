#pragma once

#include "CodeBase/Game/SignalBusModule/ISignal.h"
#include "engine/core/EventLog.h"

namespace Pomrel::Game {

// A periodic fill check measured the current segment.
struct SegmentFillPercentChanged : ISignal {
    float FillPercent = 0;  // of the current segment, 0 to 100
};

inline tb::EventFields SignalFields(const SegmentFillPercentChanged& s) {
    return {{"FillPercent", double{s.FillPercent}}};
}

}  // namespace Pomrel::Game

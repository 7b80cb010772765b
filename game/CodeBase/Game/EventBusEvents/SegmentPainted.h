#pragma once

#include <cstdint>

#include "CodeBase/Game/SignalBusModule/ISignal.h"
#include "engine/core/EventLog.h"

namespace Pomrel::Game {

// A segment counts as painted.
struct SegmentPainted : ISignal {
    int32_t SegmentID = 0;  // zero-based position of the finished segment in the level's list
};

inline tb::EventFields SignalFields(const SegmentPainted& s) { return {{"SegmentID", int64_t{s.SegmentID}}}; }

}  // namespace Pomrel::Game

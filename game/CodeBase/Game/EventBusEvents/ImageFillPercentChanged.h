#pragma once

#include "CodeBase/Game/SignalBusModule/ISignal.h"
#include "engine/core/EventLog.h"

namespace Pomrel::Game {

// A periodic fill check measured the whole picture.
struct ImageFillPercentChanged : ISignal {
    float FillPercent = 0;  // of the whole picture, 0 to 100
};

inline tb::EventFields SignalFields(const ImageFillPercentChanged& s) {
    return {{"FillPercent", double{s.FillPercent}}};
}

}  // namespace Pomrel::Game

#pragma once

#include "engine/core/Math.h"

#include "CodeBase/Game/SignalBusModule/ISignal.h"
#include "engine/core/EventLog.h"

namespace Pomrel::Game {

// Asks the ball view to move the ball to a world position.
struct TeleportBallSig : ISignal {
    glm::vec3 Pos{0};  // world position
};

// The vector is logged as one number field per axis.
inline tb::EventFields SignalFields(const TeleportBallSig& s) {
    return {{"Pos.x", double{s.Pos.x}}, {"Pos.y", double{s.Pos.y}}, {"Pos.z", double{s.Pos.z}}};
}

}  // namespace Pomrel::Game

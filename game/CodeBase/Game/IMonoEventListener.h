#pragma once

#include "CodeBase/Game/IGameListener.h"

namespace Pomrel::Game {

// Marker of the listeners that follow a scene object's engine callbacks (through an installer) or
// the engine's timing (through GameManager).
class IMonoEventListener : public virtual IGameListener {};

}  // namespace Pomrel::Game

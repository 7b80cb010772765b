#pragma once

#include "CodeBase/Game/IMonoEventListener.h"

namespace Pomrel::Game {

// Called by GameManager after each frame's updates, whatever the game state.
class ILateUpdateListener : public virtual IMonoEventListener {
public:
    virtual void OnLateUpdate() = 0;
};

}  // namespace Pomrel::Game

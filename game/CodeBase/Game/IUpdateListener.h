#pragma once

#include "CodeBase/Game/IMonoEventListener.h"

namespace Pomrel::Game {

// Called by GameManager once per frame, whatever the game state.
class IUpdateListener : public virtual IMonoEventListener {
public:
    virtual void OnUpdate() = 0;
};

}  // namespace Pomrel::Game

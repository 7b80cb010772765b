#pragma once

#include "CodeBase/Game/IMonoEventListener.h"

namespace Pomrel::Game {

// Called by GameManager once per physics step, whatever the game state.
class IFixedUpdateListener : public virtual IMonoEventListener {
public:
    virtual void OnFixedUpdate() = 0;
};

}  // namespace Pomrel::Game

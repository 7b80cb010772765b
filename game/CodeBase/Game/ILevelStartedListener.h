#pragma once

#include "CodeBase/Game/IGameListener.h"

namespace Pomrel::Game {

// Told by GameManager::StartLevel, once a level's segment set exists.
class ILevelStartedListener : public virtual IGameListener {
public:
    virtual void OnLevelStarted() = 0;
};

}  // namespace Pomrel::Game

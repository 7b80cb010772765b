#pragma once

#include "CodeBase/Game/IGameListener.h"

namespace Pomrel::Game {

// Told by GameManager::StartGame.
class IGameStartedListener : public virtual IGameListener {
public:
    virtual void OnGameStarted() = 0;
};

}  // namespace Pomrel::Game

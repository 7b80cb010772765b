#pragma once

#include "CodeBase/Game/IGameListener.h"

namespace Pomrel::Game {

// Told by GameManager::PauseGame.
class IGamePauseListener : public virtual IGameListener {
public:
    virtual void OnGamePause() = 0;
};

}  // namespace Pomrel::Game

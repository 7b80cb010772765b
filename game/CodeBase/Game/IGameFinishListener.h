#pragma once

#include "CodeBase/Game/IGameListener.h"

namespace Pomrel::Game {

// Told by GameManager::FinishGame.
class IGameFinishListener : public virtual IGameListener {
public:
    virtual void OnGameFinish() = 0;
};

}  // namespace Pomrel::Game

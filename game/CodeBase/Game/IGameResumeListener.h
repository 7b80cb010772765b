#pragma once

#include "CodeBase/Game/IGameListener.h"

namespace Pomrel::Game {

// Told by GameManager::ResumeGame.
class IGameResumeListener : public virtual IGameListener {
public:
    virtual void OnGameResume() = 0;
};

}  // namespace Pomrel::Game

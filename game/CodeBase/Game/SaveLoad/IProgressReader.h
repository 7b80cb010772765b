#pragma once

#include "CodeBase/Game/SaveLoad/IProgressInteractor.h"
#include "CodeBase/Game/SaveLoad/PlayerProgressModel.h"

namespace Pomrel::Game {

// Handed the shared progress record after every load.
class IProgressReader : public virtual IProgressInteractor {
public:
    virtual void LoadProgress(PlayerProgressModel& progress) = 0;
};

}  // namespace Pomrel::Game

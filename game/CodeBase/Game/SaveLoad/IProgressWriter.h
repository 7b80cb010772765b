#pragma once

#include "CodeBase/Game/SaveLoad/IProgressInteractor.h"
#include "CodeBase/Game/SaveLoad/PlayerProgressModel.h"

namespace Pomrel::Game {

// Asked before every save to copy its values into the shared progress record.
class IProgressWriter : public virtual IProgressInteractor {
public:
    virtual void SaveProgress(PlayerProgressModel& progress) = 0;
};

}  // namespace Pomrel::Game

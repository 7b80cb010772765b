#pragma once

#include "CodeBase/Game/SaveLoad/IProgressInteractor.h"
#include "CodeBase/Game/SaveLoad/PlayerProgressModel.h"

namespace Pomrel::Game {

// Progress persistence as the rest of the game sees it.
class ISaveLoadService {
public:
    virtual ~ISaveLoadService() = default;

    // The one shared record; changes made to it are stored at the next SaveProgress.
    virtual PlayerProgressModel& PlayerProgress() = 0;
    // Lets every writer fill the record, then stores it.
    virtual void SaveProgress() = 0;
    // Overwrites the record from the store, then hands it to every reader.
    virtual void LoadProgress() = 0;
    // A reader, a writer or both; no duplicate check.
    virtual void AddInteractor(IProgressInteractor& progressInteractor) = 0;
    // Removes the first registration of each role it plays.
    virtual void RemoveInteractor(IProgressInteractor& progressInteractor) = 0;
    virtual void ClearInteractors() = 0;
};

}  // namespace Pomrel::Game

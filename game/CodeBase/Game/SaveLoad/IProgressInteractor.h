#pragma once

namespace Pomrel::Game {

// Marker of everything that takes part in progress loads and saves. Readers and writers derive from it
// virtually, so an object that is both is still one interactor.
class IProgressInteractor {
public:
    virtual ~IProgressInteractor() = default;
};

}  // namespace Pomrel::Game

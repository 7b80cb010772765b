#pragma once

#include "engine/core/Component.h"

namespace Pomrel::Game {
class ISaveLoadService;
}

namespace Pomrel::UI {

// Stores the progress, the switches among it, when the settings close.
class OnSettingCloseAction : public tb::Component {
public:
    void Construct(Game::ISaveLoadService& saveLoadService) { _saveLoadService = &saveLoadService; }

    void Save();

private:
    Game::ISaveLoadService* _saveLoadService = nullptr;
};

}  // namespace Pomrel::UI

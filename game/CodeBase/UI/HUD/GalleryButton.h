#pragma once

#include "CodeBase/Game/SaveLoad/IProgressReader.h"
#include "engine/core/Component.h"

namespace Pomrel::Game {
class ISaveLoadService;
}

namespace Pomrel::UI::HUD {

// The HUD's way into the gallery, shown once the player is past the first level. It joins the
// progress readers the first time it is enabled and stays among them.
class GalleryButton : public tb::Component, public Game::IProgressReader {
public:
    void Construct(Game::ISaveLoadService& saveLoadService) { _saveLoadService = &saveLoadService; }

    void LoadProgress(Game::PlayerProgressModel& progress) override;

    void OnEnable() override;

private:
    Game::ISaveLoadService* _saveLoadService = nullptr;
    bool _registered = false;
};

}  // namespace Pomrel::UI::HUD

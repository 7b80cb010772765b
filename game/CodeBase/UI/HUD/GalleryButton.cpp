#include "CodeBase/UI/HUD/GalleryButton.h"

#include "CodeBase/Game/SaveLoad/ISaveLoadService.h"
#include "engine/core/GameObject.h"

namespace Pomrel::UI::HUD {

void GalleryButton::LoadProgress(Game::PlayerProgressModel& progress) {
    GetGameObject().SetActive(progress.Level != 1);
}

// Once is enough: a load only sets the button's visibility, so registering again would only repeat it.
void GalleryButton::OnEnable() {
    if (_registered || !_saveLoadService) return;
    _saveLoadService->AddInteractor(*this);
    _registered = true;
}

}  // namespace Pomrel::UI::HUD

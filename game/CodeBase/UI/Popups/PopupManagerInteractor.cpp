#include "CodeBase/UI/Popups/PopupManagerInteractor.h"

#include <stdexcept>

#include "AssetPacks/InkSystem/Scripts/PaintManager.h"
#include "CodeBase/Catalogs/SoundCatalog.h"
#include "CodeBase/Game/GeneralAudioSource.h"
#include "CodeBase/UI/Popups/PopupManager.h"
#include "engine/audio/AudioSource.h"

namespace Pomrel::UI::Popups {

void PopupManagerInteractor::Construct(PopupManager& popupManager, Catalogs::SoundCatalog& soundCatalog,
                                       Game::GeneralAudioSource& generalAudioSource) {
    _popupManager = popupManager;
    _soundCatalog = &soundCatalog;
    _generalAudioSource = generalAudioSource;
}

void PopupManagerInteractor::ShowPopup() {
    if (!_popupManager) throw std::logic_error("PopupManagerInteractor on '" + Name() + "' was not constructed");
    _popupManager->ShowPopup(_popupType);
    PlayPopSound();
}

void PopupManagerInteractor::HidePopup() {
    if (!_popupManager) throw std::logic_error("PopupManagerInteractor on '" + Name() + "' was not constructed");
    PaintManager::instance().PrePaint();
    _popupManager->HidePopup(_popupType, true);
    PlayPopSound();
}

void PopupManagerInteractor::PlayPopSound() {
    Game::GeneralAudioSource* channels = _generalAudioSource.Get();
    const tb::audio::AudioClip* click = _soundCatalog ? _soundCatalog->UISoundCatalog.DefaultClick : nullptr;
    if (channels && channels->UIButtons_SFXChannel && click) channels->UIButtons_SFXChannel->PlayOneShot(*click);
}

}  // namespace Pomrel::UI::Popups

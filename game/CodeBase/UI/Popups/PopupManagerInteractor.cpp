/*
 * Links buttons to the popup manager for the one type chosen at construction. Opening passes no
 * payload, so the type's popup must show itself through the plain Show. Closing always asks for
 * the HUD back.
 */
#include "CodeBase/UI/Popups/PopupManagerInteractor.h"

#include <stdexcept>

#include "AssetPacks/InkSystem/Scripts/PaintManager.h"
#include "CodeBase/Game/GeneralAudioSource.h"
#include "CodeBase/UI/ButtonClickSound.h"
#include "CodeBase/UI/Popups/PopupManager.h"

namespace Pomrel::UI::Popups {

void PopupManagerInteractor::Construct(PopupManager& popupManager, Catalogs::SoundCatalog& soundCatalog,
                                       Game::GeneralAudioSource& generalAudioSource) {
    _popupManager = popupManager;
    _soundCatalog = &soundCatalog;
    _generalAudioSource = generalAudioSource;
}

void PopupManagerInteractor::ShowPopup() {
    // The weak reference is also empty once the manager is destroyed, so a press after that ends
    // here too.
    if (!_popupManager) throw std::logic_error("PopupManagerInteractor on '" + Name() + "' was not constructed");
    _popupManager->ShowPopup(_popupType);
    PlayPopSound();
}

void PopupManagerInteractor::HidePopup() {
    if (!_popupManager) throw std::logic_error("PopupManagerInteractor on '" + Name() + "' was not constructed");
    PaintManager::instance().PrePaint();
    _popupManager->HidePopup(_popupType, true);
    // The click comes last: if the manager throws, no sound is played.
    PlayPopSound();
}

void PopupManagerInteractor::PlayPopSound() { ButtonClickSound::PlayClick(_soundCatalog, _generalAudioSource.Get()); }

}  // namespace Pomrel::UI::Popups

#pragma once

#include "CodeBase/UI/Popups/PopupType.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace Pomrel::Catalogs {
class SoundCatalog;
}
namespace Pomrel::Game {
class GeneralAudioSource;
}

namespace Pomrel::UI::Popups {

class PopupManager;

// Sits next to buttons: opens or closes the popup of one type, with a click.
class PopupManagerInteractor : public tb::Component {
public:
    explicit PopupManagerInteractor(PopupType popupType = PopupType::Win) : _popupType(popupType) {}

    void Construct(PopupManager& popupManager, Catalogs::SoundCatalog& soundCatalog,
                   Game::GeneralAudioSource& generalAudioSource);

    void ShowPopup();
    // Repeats the last stroke first, so the segment under the popup shows its paint at once.
    void HidePopup();
    void PlayPopSound();

private:
    PopupType _popupType;
    tb::WeakRef<PopupManager> _popupManager;
    const Catalogs::SoundCatalog* _soundCatalog = nullptr;
    tb::WeakRef<Game::GeneralAudioSource> _generalAudioSource;
};

}  // namespace Pomrel::UI::Popups

#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace Pomrel::Catalogs {
class SoundCatalog;
}
namespace Pomrel::Game {
class GeneralAudioSource;
}

namespace Pomrel::UI {

// The click of a button that opens or closes no popup (a switch, an item, the exit window's choices):
// the interface's click on the button channel, bound to the button's click in the scene.
class ButtonClickSound : public tb::Component {
public:
    void Construct(Catalogs::SoundCatalog& soundCatalog, Game::GeneralAudioSource& generalAudioSource);

    void Play() { PlayClick(_soundCatalog, _generalAudioSource.Get()); }

    // The catalogue's click as a one-shot on the button channel; nothing when either is missing.
    static void PlayClick(const Catalogs::SoundCatalog* soundCatalog, Game::GeneralAudioSource* channels);

private:
    const Catalogs::SoundCatalog* _soundCatalog = nullptr;
    tb::WeakRef<Game::GeneralAudioSource> _generalAudioSource;
};

}  // namespace Pomrel::UI

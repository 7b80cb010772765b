/*
 * Plays the catalogue's default click through the button channel. Construct supplies both sources,
 * and Play passes them to the static PlayClick, which callers without this component can use too.
 */
#include "CodeBase/UI/ButtonClickSound.h"

#include "CodeBase/Catalogs/SoundCatalog.h"
#include "CodeBase/Game/GeneralAudioSource.h"
#include "engine/audio/AudioSource.h"

namespace Pomrel::UI {

void ButtonClickSound::Construct(Catalogs::SoundCatalog& soundCatalog,
                                 Game::GeneralAudioSource& generalAudioSource) {
    _soundCatalog = &soundCatalog;
    _generalAudioSource = generalAudioSource;
}

void ButtonClickSound::PlayClick(const Catalogs::SoundCatalog* soundCatalog,
                                 Game::GeneralAudioSource* channels) {
    const tb::audio::AudioClip* click = soundCatalog ? soundCatalog->UISoundCatalog.DefaultClick : nullptr;
    // The holder, its channel and the clip may each be missing; the result is silence, not an
    // error, even for a Play before Construct.
    if (channels && channels->UIButtons_SFXChannel && click)
        channels->UIButtons_SFXChannel->PlayOneShot(*click);
}

}  // namespace Pomrel::UI

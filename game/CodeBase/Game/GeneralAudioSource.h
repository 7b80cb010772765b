#pragma once

#include "engine/core/Component.h"

namespace tb::audio {
class AudioSource;
}

namespace Pomrel::Game {

// The three shared audio channels of the interface and the music. Its template routes each source to
// a mixer group: the two interface channels to "SFX", the music channel to "Music".
class GeneralAudioSource : public tb::Component {
public:
    // Click sounds of buttons and popups, as one-shots.
    tb::audio::AudioSource* UIButtons_SFXChannel = nullptr;
    // Interface sounds such as the win jingle, as one-shots.
    tb::audio::AudioSource* UI_SFXChannel = nullptr;
    // The looping background music.
    tb::audio::AudioSource* MusicChannel = nullptr;
};

}  // namespace Pomrel::Game

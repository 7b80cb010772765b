/*
 * Holds pointers to the clips used during play, each null until a loader fills it in.
 */
#pragma once

namespace tb::audio {
class AudioClip;
}

namespace Pomrel::Catalogs {

// The clips of play itself.
struct GameplaySoundCatalog {
    const tb::audio::AudioClip* BackgroundMusic = nullptr;
    const tb::audio::AudioClip* BallPaint = nullptr;
    const tb::audio::AudioClip* BallRoll = nullptr;
    const tb::audio::AudioClip* BallExplosion = nullptr;
};

}  // namespace Pomrel::Catalogs

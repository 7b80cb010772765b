#pragma once

namespace tb::audio {
class AudioClip;
}

namespace Pomrel::Catalogs {

// The clips of the interface.
struct UISoundCatalog {
    const tb::audio::AudioClip* Win = nullptr;
    const tb::audio::AudioClip* Lose = nullptr;
    const tb::audio::AudioClip* DefaultClick = nullptr;
};

}  // namespace Pomrel::Catalogs

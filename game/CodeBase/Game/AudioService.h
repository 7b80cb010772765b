#pragma once

#include <string_view>

#include "CodeBase/Game/AudioChannel.h"
#include "engine/core/Component.h"

namespace tb::audio {
class AudioMixer;
}

namespace Pomrel::Game {

// Switches the mixer's three volume groups fully on (0 dB) or off (-80 dB). The mixer holds the
// volumes; nothing here remembers an earlier one.
class AudioService : public tb::Component {
public:
    static constexpr std::string_view Master = "Master";
    static constexpr std::string_view Music = "Music";
    static constexpr std::string_view SFX = "SFX";
    static constexpr float MinVolume = -80.0f;
    static constexpr float MaxVolume = 0.0f;

    explicit AudioService(tb::audio::AudioMixer& audioMixer) : _audioMixer(audioMixer) {}

    void SwitchMaster(bool enabled);
    void SwitchMusic(bool enabled);
    void SwitchSFX(bool enabled);
    // Throws std::out_of_range naming "channel" for a value outside AudioChannel.
    void SwitchChannel(AudioChannel channel, bool enabled);

private:
    void SwitchParameter(std::string_view parameter, bool enabled);

    tb::audio::AudioMixer& _audioMixer;
};

}  // namespace Pomrel::Game

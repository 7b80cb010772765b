/*
 * Turns an on or off request for a volume group into a single write to the mixer. For example,
 * SwitchChannel with SFX and false goes through SwitchSFX and sets the parameter "SFX" to -80.
 */
#include "CodeBase/Game/AudioService.h"

#include <stdexcept>
#include <string>

#include "engine/audio/AudioMixer.h"

namespace Pomrel::Game {

void AudioService::SwitchMaster(bool enabled) { SwitchParameter(Master, enabled); }

void AudioService::SwitchMusic(bool enabled) { SwitchParameter(Music, enabled); }

void AudioService::SwitchSFX(bool enabled) { SwitchParameter(SFX, enabled); }

void AudioService::SwitchChannel(AudioChannel channel, bool enabled) {
    switch (channel) {
        case AudioChannel::Master:
            SwitchMaster(enabled);
            return;
        case AudioChannel::Music:
            SwitchMusic(enabled);
            return;
        case AudioChannel::SFX:
            SwitchSFX(enabled);
            return;
    }
    // Reached only by a number cast to AudioChannel, such as 3, since every named case returns.
    throw std::out_of_range("channel is out of range: " + std::to_string(static_cast<int32_t>(channel)));
}

void AudioService::SwitchParameter(std::string_view parameter, bool enabled) {
    _audioMixer.SetFloat(parameter, enabled ? MaxVolume : MinVolume);
}

}  // namespace Pomrel::Game

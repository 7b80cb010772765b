/*
 * Passes a switch's new state to the audio service for the one authored channel; Construct must
 * come first, as a missing or destroyed service throws std::logic_error.
 */
#include "CodeBase/UI/DisableAudioChannelAction.h"

#include <stdexcept>

#include "CodeBase/Game/AudioService.h"

namespace Pomrel::UI {

void DisableAudioChannelAction::Construct(Game::AudioService& audioService) { _audioService = audioService; }

void DisableAudioChannelAction::SwitchAudioChannel(bool enabled) {
    Game::AudioService* service = _audioService.Get();
    if (!service)
        throw std::logic_error("DisableAudioChannelAction on '" + Name() + "' has no audio service");
    service->SwitchChannel(_audioChannel, enabled);
}

}  // namespace Pomrel::UI

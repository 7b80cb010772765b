#pragma once

#include "CodeBase/Game/AudioChannel.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace Pomrel::Game {
class AudioService;
}

namespace Pomrel::UI {

// Switches one mixer channel on or off, bound to a switch's announcement.
class DisableAudioChannelAction : public tb::Component {
public:
    // Authored.
    explicit DisableAudioChannelAction(Game::AudioChannel audioChannel) : _audioChannel(audioChannel) {}

    void Construct(Game::AudioService& audioService);

    void SwitchAudioChannel(bool enabled);

private:
    Game::AudioChannel _audioChannel;
    tb::WeakRef<Game::AudioService> _audioService;
};

}  // namespace Pomrel::UI

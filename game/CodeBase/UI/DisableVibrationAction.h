#pragma once

#include "engine/core/Component.h"

namespace Pomrel::Game {
class HapticPlayer;
}

namespace Pomrel::UI {

// Switches the haptic player on or off, bound to a switch's announcement.
class DisableVibrationAction : public tb::Component {
public:
    void Construct(Game::HapticPlayer& hapticPlayer) { _hapticPatterns = &hapticPlayer; }

    void SwitchVibration(bool enabled);

private:
    Game::HapticPlayer* _hapticPatterns = nullptr;
};

}  // namespace Pomrel::UI

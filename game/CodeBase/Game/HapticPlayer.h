#pragma once

#include "CodeBase/Gameplay/Tools/ISwitchable.h"
#include "engine/services/HapticPreset.h"

namespace Pomrel::Game {

// Plays the three vibration strengths through the haptics library unless switched off. The library's
// own global output switch applies on top of this one.
class HapticPlayer : public Gameplay::ISwitchable {
public:
    void PlayLightFeedback();
    void PlayMediumFeedback();
    void PlayHardFeedback();
    void Switch(bool state) override { _isEnabled = state; }

private:
    void Play(tb::services::HapticPreset preset) const;

    bool _isEnabled = true;
};

}  // namespace Pomrel::Game

/*
 * Sends each feedback strength as a preset to the current world's haptics output.
 */
#include "CodeBase/Game/HapticPlayer.h"

#include "engine/core/World.h"
#include "engine/services/HapticsOutput.h"

namespace Pomrel::Game {

using tb::services::HapticPreset;

void HapticPlayer::PlayLightFeedback() { Play(HapticPreset::Light); }

void HapticPlayer::PlayMediumFeedback() { Play(HapticPreset::Medium); }

void HapticPlayer::PlayHardFeedback() { Play(HapticPreset::Heavy); }

void HapticPlayer::Play(HapticPreset preset) const {
    // Tested before the world is looked up, so a switched-off player needs no current world and
    // drops the request.
    if (!_isEnabled) return;
    tb::World::Current().GetSubsystem<tb::services::HapticsOutput>().Play(preset);
}

}  // namespace Pomrel::Game

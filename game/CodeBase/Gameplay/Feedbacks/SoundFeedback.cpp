/*
 * Plays the clip as a one-shot at Volume times the computed intensity; without a clip it stays
 * silent and its duration is 0.
 */
#include "CodeBase/Gameplay/Feedbacks/SoundFeedback.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace Pomrel::Gameplay::Feedbacks {

float SoundFeedback::Duration() const { return Sfx ? ApplyTimeMultiplier(Sfx->Length()) : 0; }

void SoundFeedback::OnPlay(glm::vec3 /*position*/, float intensity) {
    tb::audio::AudioSource* source = Source.Get();
    if (source && Sfx) source->PlayOneShot(*Sfx, Volume * ComputeIntensity(intensity));
}

}  // namespace Pomrel::Gameplay::Feedbacks

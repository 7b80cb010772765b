#pragma once

#include "engine/core/WeakRef.h"
#include "engine/feedback/FeedbackStep.h"

namespace tb::audio {
class AudioClip;
class AudioSource;
}  // namespace tb::audio

namespace Pomrel::Gameplay::Feedbacks {

// A feedback step that plays a clip once on a sound source, its volume scaled by the play's
// intensity; it lasts as long as the clip.
class SoundFeedback : public tb::feedback::FeedbackStep {
public:
    tb::WeakRef<tb::audio::AudioSource> Source;
    const tb::audio::AudioClip* Sfx = nullptr;
    float Volume = 1;

    float Duration() const override;

protected:
    void OnPlay(glm::vec3 position, float intensity) override;
};

}  // namespace Pomrel::Gameplay::Feedbacks

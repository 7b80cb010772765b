#pragma once

#include "engine/core/WeakRef.h"
#include "engine/feedback/FeedbackStep.h"

namespace tb::particles {
class ParticleSystem;
}

namespace Pomrel::Gameplay::Feedbacks {

// A feedback step that plays a particle effect from its start, where it stands (the ball's poof,
// which its view places and recolours first). It lasts its authored Seconds; stopping it ends the
// emission and lets the live particles play out.
class ParticlesFeedback : public tb::feedback::FeedbackStep {
public:
    tb::WeakRef<tb::particles::ParticleSystem> BoundParticleSystem;
    float Seconds = 0.5f;

    float Duration() const override { return ApplyTimeMultiplier(Seconds); }
    void SetDuration(float seconds) override { Seconds = seconds; }

protected:
    void OnPlay(glm::vec3 position, float intensity) override;
    void OnStop() override;
};

}  // namespace Pomrel::Gameplay::Feedbacks

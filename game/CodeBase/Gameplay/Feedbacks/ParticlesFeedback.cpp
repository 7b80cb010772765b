/*
 * Restarts the bound particle effect on play and ends its emission on stop; with no system bound,
 * both do nothing.
 */
#include "CodeBase/Gameplay/Feedbacks/ParticlesFeedback.h"

#include "engine/particles/ParticleSystem.h"

namespace Pomrel::Gameplay::Feedbacks {

void ParticlesFeedback::OnPlay(glm::vec3 /*position*/, float /*intensity*/) {
    tb::particles::ParticleSystem* system = BoundParticleSystem.Get();
    if (!system) return;
    // Particles left from an earlier play are cleared first, so they don't mix with the new burst.
    system->Stop(tb::particles::ParticleSystemStopBehavior::StopEmittingAndClear);
    system->Play();
}

void ParticlesFeedback::OnStop() {
    if (tb::particles::ParticleSystem* system = BoundParticleSystem.Get()) system->Stop();
}

}  // namespace Pomrel::Gameplay::Feedbacks

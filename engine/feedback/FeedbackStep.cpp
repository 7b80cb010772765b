/*
 * Passes the player's calls on to the hooks a subclass overrides, and lets play, stop and restore
 * through only while the step is active. Frame time, direction and random factors are read through
 * the owning player, so they throw until Initialize has set it.
 */
#include "engine/feedback/FeedbackStep.h"

#include <stdexcept>

#include "engine/core/World.h"
#include "engine/feedback/FeedbackPlayer.h"

namespace tb::feedback {

void FeedbackStep::Initialize(FeedbackPlayer& owner) {
    _owner = &owner;
    OnInitialize();
}

void FeedbackStep::Play(glm::vec3 position, float intensity) {
    if (Active) OnPlay(position, intensity);
}

void FeedbackStep::Stop() {
    if (Active) OnStop();
}

void FeedbackStep::RestoreInitialValues() {
    if (Active) OnRestore();
}

// Not gated by Active, so a step switched off while its effect runs is still told to drop it.
void FeedbackStep::Disable() { OnDisabled(); }

float FeedbackStep::ComputeIntensity(float intensity) const {
    float result = intensity * IntensityMultiplier;
    // Without randomness no number is drawn and no owner is needed.
    if (!HasRandomness()) return result;
    return result * RequireOwner().GetScene().GetWorld().GetRandom().Range(RandomIntensityMin, RandomIntensityMax);
}

float FeedbackStep::DeltaTime() const {
    const Time& time = RequireOwner().GetScene().GetWorld().GetTime();
    return Timing.TimeScale == FeedbackTimeScale::Scaled ? time.DeltaTime() : time.UnscaledDeltaTime();
}

bool FeedbackStep::PlaysForward() const { return RequireOwner().Direction() == FeedbackDirection::Forward; }

FeedbackPlayer& FeedbackStep::RequireOwner() const {
    if (!_owner) throw std::logic_error("the feedback step '" + Label + "' belongs to no feedback player");
    return *_owner;
}

}  // namespace tb::feedback

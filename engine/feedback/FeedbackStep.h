#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/feedback/FeedbackTiming.h"

namespace tb::feedback {

class FeedbackPlayer;

// One unit of a feedback sequence. Its player starts it InitialDelay seconds into the sequence;
// what it does then, and for how long, is up to the subclass, which animates frame by frame
// (typically in a routine started on Owner()) with the utilities below.
//
// An inactive step does nothing when played, stopped or restored.
class FeedbackStep {
public:
    FeedbackStep() = default;
    FeedbackStep(const FeedbackStep&) = delete;
    FeedbackStep& operator=(const FeedbackStep&) = delete;
    virtual ~FeedbackStep() = default;

    // Authored.
    bool Active = true;
    std::string Label;
    FeedbackTiming Timing;
    // Scales the intensity of every play.
    float IntensityMultiplier = 1;
    // Range of the random factor a step with randomness adds to each play's intensity.
    float RandomIntensityMin = 1;
    float RandomIntensityMax = 1;
    // Scales the step's own durations.
    float TimeMultiplier = 1;

    // Seconds the effect lasts once started; none by default.
    virtual float Duration() const { return 0; }
    virtual void SetDuration(float /*seconds*/) {}
    // From the start of the sequence to the end of this step's effect.
    float TotalDuration() const { return Timing.InitialDelay + Duration(); }

    // Called by the player the step joins, once, before the step's first play.
    void Initialize(FeedbackPlayer& owner);
    void Play(glm::vec3 position, float intensity);
    void Stop();
    void RestoreInitialValues();
    // The player was disabled: whatever runs is dropped.
    void Disable();

    // Null until the step has joined a player.
    FeedbackPlayer* Owner() const { return _owner; }
    bool IsPlaying() const { return _isPlaying; }

protected:
    virtual bool HasRandomness() const { return false; }
    virtual void OnInitialize() {}
    virtual void OnPlay(glm::vec3 position, float intensity) = 0;
    virtual void OnStop() {}
    virtual void OnRestore() {}
    virtual void OnDisabled() {}

    // The play's intensity times IntensityMultiplier, times a random factor in the random range when
    // the step has randomness.
    float ComputeIntensity(float intensity) const;
    float ApplyTimeMultiplier(float seconds) const { return seconds * TimeMultiplier; }
    // This frame's time on the step's clock.
    float DeltaTime() const;
    bool PlaysForward() const;
    // Where an animation of the step ends in normalized time: 1 forward, 0 backward.
    float FinalNormalizedTime() const { return PlaysForward() ? 1.0f : 0.0f; }
    void SetPlaying(bool playing) { _isPlaying = playing; }

private:
    FeedbackPlayer& RequireOwner() const;

    FeedbackPlayer* _owner = nullptr;
    bool _isPlaying = false;
};

}  // namespace tb::feedback

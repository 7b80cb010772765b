/*
 * Runs a list of steps against a scaled and an unscaled clock, which a play resets and Update
 * advances. Due steps are started once per play, tracked in _started, and the play ends when every
 * active step has started and run its duration. Stopping or disabling clears _playing, which keeps
 * the remaining steps from starting.
 */
#include "engine/feedback/FeedbackPlayer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace tb::feedback {
namespace {

// Clocks sum float frame times: without a little slack a step due after exactly n frames would wait
// for one more.
constexpr double kClockTolerance = 1e-6;

}  // namespace

void FeedbackPlayer::Initialize() {
    if (_initialized) return;
    // Set before the loop, so a step that calls back into Initialize does not run it again.
    _initialized = true;
    for (auto& step : _feedbacks) step->Initialize(*this);
}

void FeedbackPlayer::PlayFeedbacks() { PlayFeedbacks(GetTransform().Position()); }

void FeedbackPlayer::PlayFeedbacks(glm::vec3 position, float intensity) {
    Initialize();
    _position = position;
    _intensity = intensity;
    _scaledElapsed = 0;
    _unscaledElapsed = 0;
    // This also brings in steps added during an earlier play, which were marked as started to keep
    // them out of it.
    std::fill(_started.begin(), _started.end(), false);
    _playing = true;
    StartDueSteps();
    // When the active steps have neither delay nor duration, the play ends here without waiting
    // for an Update.
    if (AllStepsEnded()) _playing = false;
}

void FeedbackPlayer::StopFeedbacks() {
    _playing = false;
    for (auto& step : _feedbacks) step->Stop();
}

void FeedbackPlayer::RestoreInitialValues() {
    for (auto& step : _feedbacks) step->RestoreInitialValues();
}

float FeedbackPlayer::TotalDuration() const {
    float total = 0;
    for (const auto& step : _feedbacks) {
        if (step->Active) total = std::max(total, step->TotalDuration());
    }
    return total;
}

void FeedbackPlayer::Update() {
    if (!_playing) return;
    const Time& time = GetScene().GetWorld().GetTime();
    _scaledElapsed += time.DeltaTime();
    _unscaledElapsed += time.UnscaledDeltaTime();
    StartDueSteps();
    if (AllStepsEnded()) _playing = false;
}

void FeedbackPlayer::OnDisable() {
    _playing = false;
    for (auto& step : _feedbacks) step->Disable();
}

double FeedbackPlayer::Clock(const FeedbackStep& step) const {
    return step.Timing.TimeScale == FeedbackTimeScale::Scaled ? _scaledElapsed : _unscaledElapsed;
}

float FeedbackPlayer::StartTime(const FeedbackStep& step) const {
    if (_direction == FeedbackDirection::Forward) return step.Timing.InitialDelay;
    // With a total of 5, a step with delay 1 and duration 2 ends at 3 going forward, so backward
    // it starts at 5 - 3 = 2.
    return TotalDuration() - step.TotalDuration();
}

void FeedbackPlayer::StartDueSteps() {
    // A step's play may stop the sequence or add steps, so _playing and the size are read again on
    // each pass.
    for (size_t i = 0; i < _feedbacks.size() && _playing; ++i) {
        FeedbackStep& step = *_feedbacks[i];
        if (_started[i] || Clock(step) + kClockTolerance < StartTime(step)) continue;
        // Marked first: a step whose play fails is not tried again every frame.
        _started[i] = true;
        step.Play(_position, _intensity);
    }
}

bool FeedbackPlayer::AllStepsEnded() const {
    for (size_t i = 0; i < _feedbacks.size(); ++i) {
        const FeedbackStep& step = *_feedbacks[i];
        // Inactive steps do not hold the play open; with no active step it ends at once.
        if (!step.Active) continue;
        if (!_started[i] || Clock(step) + kClockTolerance < StartTime(step) + step.Duration()) return false;
    }
    return true;
}

}  // namespace tb::feedback

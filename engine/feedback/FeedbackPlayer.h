#pragma once

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/feedback/FeedbackDirection.h"
#include "engine/feedback/FeedbackStep.h"

namespace tb::feedback {

// Plays an authored, ordered list of feedback steps as one sequence: each active step starts when
// the sequence has run for its initial delay (on the step's own clock), checked every frame; steps
// due at once start inside the play call. A play always starts the sequence from its beginning.
// The player owns its steps; they join it (Initialize) before the first frame, or at the first play.
class FeedbackPlayer : public Component {
public:
    template <class T, class... Args>
    T& AddFeedback(Args&&... args);
    const std::vector<std::unique_ptr<FeedbackStep>>& Feedbacks() const { return _feedbacks; }

    FeedbackDirection Direction() const { return _direction; }
    void SetDirection(FeedbackDirection direction) { _direction = direction; }

    // Has every step join this player, once.
    void Initialize();
    // From the start, at the player's position, at full intensity.
    void PlayFeedbacks();
    void PlayFeedbacks(glm::vec3 position, float intensity = 1);
    // Stops the sequence and every step; steps not started yet will not start.
    void StopFeedbacks();
    void RestoreInitialValues();

    // The latest end among the active steps: the length of one play of the sequence.
    float TotalDuration() const;
    // From a play until the sequence has run for its total duration, unless stopped first.
    bool IsPlaying() const { return _playing; }

    void Start() override { Initialize(); }
    void Update() override;
    void OnDisable() override;

private:
    double Clock(const FeedbackStep& step) const;
    // When the step starts in the sequence, mirrored for a backward play.
    float StartTime(const FeedbackStep& step) const;
    void StartDueSteps();
    bool AllStepsEnded() const;

    std::vector<std::unique_ptr<FeedbackStep>> _feedbacks;
    std::vector<bool> _started;  // per step, in the current play
    FeedbackDirection _direction = FeedbackDirection::Forward;
    glm::vec3 _position{0};
    float _intensity = 1;
    double _scaledElapsed = 0;
    double _unscaledElapsed = 0;
    bool _initialized = false;
    bool _playing = false;
};

template <class T, class... Args>
T& FeedbackPlayer::AddFeedback(Args&&... args) {
    static_assert(std::is_base_of_v<FeedbackStep, T>, "AddFeedback takes feedback steps");
    auto step = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *step;
    _feedbacks.push_back(std::move(step));
    _started.push_back(true);  // not part of a play already under way
    if (_initialized) result.Initialize(*this);
    return result;
}

}  // namespace tb::feedback

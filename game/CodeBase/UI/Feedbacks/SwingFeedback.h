#pragma once

#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/feedback/FeedbackStep.h"
#include "engine/tween/Tween.h"

namespace tb {
class GameObject;
}

namespace Pomrel::UI::Feedbacks {

// A step that swings its target with one tween that ends at rest. The tween dies with the target; a
// swing still under way when the step plays again, stops or is disabled ends at rest at once, so the
// next one starts from rest.
class SwingFeedback : public tb::feedback::FeedbackStep {
public:
    // Authored.
    tb::WeakRef<tb::GameObject> Target;
    float SwingDuration = 0.5f;

    float Duration() const override { return ApplyTimeMultiplier(SwingDuration); }
    void SetDuration(float seconds) override { SwingDuration = seconds; }

protected:
    // The swing of `target` at `intensity`, lasting Duration().
    virtual tb::tween::Tween Swing(tb::GameObject& target, float intensity) = 0;

    void OnPlay(glm::vec3 position, float intensity) final;
    void OnStop() final { _tween.Kill(true); }
    void OnDisabled() final { _tween.Kill(true); }

private:
    tb::tween::Tween _tween;
};

}  // namespace Pomrel::UI::Feedbacks

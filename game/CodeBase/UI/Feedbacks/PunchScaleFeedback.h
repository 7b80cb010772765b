#pragma once

#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/feedback/FeedbackStep.h"
#include "engine/tween/Tween.h"

namespace tb {
class GameObject;
}

namespace Pomrel::UI::Feedbacks {

// Swings the target's scale out along Punch and back to where it was, a few times over, fading out: a
// pop for a word or an icon. The intensity scales the swing.
class PunchScaleFeedback : public tb::feedback::FeedbackStep {
public:
    // Authored.
    tb::WeakRef<tb::GameObject> Target;
    glm::vec3 Punch{0.4f, 0.4f, 0};
    float PunchDuration = 0.5f;
    int Vibrato = 6;
    float Elasticity = 0.6f;

    float Duration() const override { return ApplyTimeMultiplier(PunchDuration); }
    void SetDuration(float seconds) override { PunchDuration = seconds; }

protected:
    void OnPlay(glm::vec3 position, float intensity) override;
    // Back at rest at once.
    void OnStop() override { _tween.Kill(true); }
    void OnDisabled() override { _tween.Kill(true); }

private:
    tb::tween::Tween _tween;
};

}  // namespace Pomrel::UI::Feedbacks

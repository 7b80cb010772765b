#pragma once

#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/feedback/FeedbackStep.h"
#include "engine/tween/Tween.h"

namespace tb {
class GameObject;
}

namespace Pomrel::UI::Feedbacks {

// Rocks the target about its z axis, Angle degrees either way at first, Vibrato times over the
// duration, dying down to its resting rotation: a wobble for a word on the screen. The intensity scales
// the angle.
class PunchRotationFeedback : public tb::feedback::FeedbackStep {
public:
    // Authored.
    tb::WeakRef<tb::GameObject> Target;
    float Angle = 12;
    float PunchDuration = 0.6f;
    int Vibrato = 4;

    float Duration() const override { return ApplyTimeMultiplier(PunchDuration); }
    void SetDuration(float seconds) override { PunchDuration = seconds; }

    // The angle, as a fraction of Angle, `t` of the way through (0..1): a sine that dies down to 0.
    static float Swing(float t, int vibrato);

protected:
    void OnPlay(glm::vec3 position, float intensity) override;
    void OnStop() override { _tween.Kill(true); }
    void OnDisabled() override { _tween.Kill(true); }

private:
    tb::tween::Tween _tween;
};

}  // namespace Pomrel::UI::Feedbacks

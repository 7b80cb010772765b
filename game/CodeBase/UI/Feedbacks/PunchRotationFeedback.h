#pragma once

#include "CodeBase/UI/Feedbacks/SwingFeedback.h"

namespace Pomrel::UI::Feedbacks {

// Rocks the target about its z axis, Angle degrees either way at first, Vibrato times over the
// duration, dying down to its resting rotation: a wobble for a word on the screen. The intensity
// scales the angle.
class PunchRotationFeedback : public SwingFeedback {
public:
    // Authored.
    float Angle = 12;
    int Vibrato = 4;

    // The angle, as a fraction of Angle, `t` of the way through (0..1): a sine that dies down to 0.
    static float Wobble(float t, int vibrato);

protected:
    tb::tween::Tween Swing(tb::GameObject& target, float intensity) override;
};

}  // namespace Pomrel::UI::Feedbacks

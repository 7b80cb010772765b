#pragma once

#include "CodeBase/UI/Feedbacks/SwingFeedback.h"

namespace Pomrel::UI::Feedbacks {

// Swings the target's scale out along Punch and back, a few times over, dying down: a pop for a word
// or an icon. The intensity scales the swing.
class PunchScaleFeedback : public SwingFeedback {
public:
    // Authored.
    glm::vec3 Punch{0.4f, 0.4f, 0};
    int Vibrato = 6;
    float Elasticity = 0.6f;

protected:
    tb::tween::Tween Swing(tb::GameObject& target, float intensity) override;
};

}  // namespace Pomrel::UI::Feedbacks

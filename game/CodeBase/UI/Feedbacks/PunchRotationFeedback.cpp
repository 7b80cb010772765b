/*
 * Builds the rotation tween that SwingFeedback starts and ends. Linear progress from 0 to 1 goes
 * through Wobble to become an angle, which is applied on top of the rotation the target had when
 * the swing began.
 */
#include "CodeBase/UI/Feedbacks/PunchRotationFeedback.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Pomrel::UI::Feedbacks {

// The sine makes `vibrato` full turns while 1 - t fades it evenly. With vibrato 4, t = 1/16 gives
// sin(pi/2) * 15/16 = 0.9375, or 11.25 degrees of 12; at t = 1 the factor is 0.
float PunchRotationFeedback::Wobble(float t, int vibrato) {
    return std::sin(t * static_cast<float>(vibrato) * 2 * std::numbers::pi_v<float>) * (1 - t);
}

// Driven by a linear 0..1 tween aimed at the target; it ends where it started, at the resting rotation.
tb::tween::Tween PunchRotationFeedback::Swing(tb::GameObject& target, float intensity) {
    tb::Transform* transform = &target.GetTransform();
    // Read once, so that steps do not add up; the target must be at rest here, which OnPlay sees
    // to by completing the previous swing.
    glm::quat rest = transform->LocalRotation();
    float angle = Angle * intensity;
    int vibrato = Vibrato;
    // Shared because the getter and the setter both use it after this call has returned.
    auto progress = std::make_shared<float>(0.0f);
    return tb::tween::Tweens::To(
               target, [progress] { return *progress; },
               [progress, transform, rest, angle, vibrato](float t) {
                   *progress = t;
                   float degrees = angle * Wobble(t, vibrato);
                   transform->SetLocalRotation(rest * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
               },
               1.0f, Duration())
        .SetEase(tb::tween::Ease::Linear);
}

}  // namespace Pomrel::UI::Feedbacks

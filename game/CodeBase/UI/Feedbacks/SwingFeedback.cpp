/*
 * Replaces the running swing with a new one from the subclass and keeps its handle for stopping.
 */
#include "CodeBase/UI/Feedbacks/SwingFeedback.h"

#include "engine/core/GameObject.h"

namespace Pomrel::UI::Feedbacks {

void SwingFeedback::OnPlay(glm::vec3, float intensity) {
    // Must precede Swing, which may take the target's current pose as its rest, as
    // PunchRotationFeedback does.
    _tween.Kill(true);
    if (tb::GameObject* target = Target.Get()) _tween = Swing(*target, ComputeIntensity(intensity));
}

}  // namespace Pomrel::UI::Feedbacks

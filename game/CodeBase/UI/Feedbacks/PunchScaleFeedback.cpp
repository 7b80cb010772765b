#include "CodeBase/UI/Feedbacks/PunchScaleFeedback.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"

namespace Pomrel::UI::Feedbacks {

// A swing still under way ends at rest first, so the new one swings from the resting scale.
void PunchScaleFeedback::OnPlay(glm::vec3, float intensity) {
    _tween.Kill(true);
    tb::GameObject* target = Target.Get();
    if (!target) return;
    _tween = tb::tween::TransformTweens::PunchScale(
        target->GetTransform(), Punch * ComputeIntensity(intensity), Duration(), Vibrato, Elasticity);
}

}  // namespace Pomrel::UI::Feedbacks

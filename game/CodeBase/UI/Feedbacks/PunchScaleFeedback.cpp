/*
 * Delegates the swing to the engine's PunchScale tween, leaving its start and end to
 * SwingFeedback. Intensity multiplies the punch vector only, not the duration, vibrato or
 * elasticity.
 */
#include "CodeBase/UI/Feedbacks/PunchScaleFeedback.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"

namespace Pomrel::UI::Feedbacks {

tb::tween::Tween PunchScaleFeedback::Swing(tb::GameObject& target, float intensity) {
    return tb::tween::TransformTweens::PunchScale(target.GetTransform(), Punch * intensity, Duration(), Vibrato,
                                                  Elasticity);
}

}  // namespace Pomrel::UI::Feedbacks

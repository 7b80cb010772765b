#include "CodeBase/UI/HUD/UiFlare.h"

#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"

namespace Pomrel::UI::HUD {

// Through the angles to -360, not the shortest way there, which would be no turn at all.
void UiFlare::OnEnable() {
    _tween = tb::tween::TransformTweens::Rotate(_rectTransform.GetTransform(), {0, 0, -360}, _dur,
                                                tb::tween::RotateMode::FullCircle)
                 .SetLoops(-1, tb::tween::LoopType::Restart);
}

}  // namespace Pomrel::UI::HUD

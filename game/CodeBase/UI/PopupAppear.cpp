/*
 * Restarts two tweens of equal length at each enable, one on the panel's scale and one on the
 * backdrop's alpha.
 */
#include "CodeBase/UI/PopupAppear.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Pomrel::UI {

PopupAppear::PopupAppear(tb::ui::RectTransform& panel, tb::ui::Graphic& backdrop)
    : _panel(panel), _backdrop(backdrop), _backdropAlpha(backdrop.Alpha()) {}

void PopupAppear::OnEnable() {
    if (tb::ui::RectTransform* panel = _panel.Get()) {
        tb::Transform& transform = panel->GetTransform();
        // A quick hide and show can find the last entrance still running; two tweens would fight
        // over the scale.
        tb::tween::Tweens::KillTweensOf(transform);
        tb::tween::TransformTweens::Scale(transform, 1, Duration)
            .SetEase(tb::tween::Ease::OutBack)
            .From(glm::vec3(StartScale));
    }
    if (tb::ui::Graphic* backdrop = _backdrop.Get()) {
        tb::tween::Tweens::KillTweensOf(*backdrop);
        // The end value was read at construction, because the current alpha may be partway through
        // a fade.
        tb::tween::Tweens::To(*backdrop, &tb::ui::Graphic::Alpha, &tb::ui::Graphic::SetAlpha, _backdropAlpha,
                              Duration)
            .From(0.0f);
    }
}

}  // namespace Pomrel::UI

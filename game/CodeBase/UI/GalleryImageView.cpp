#include "CodeBase/UI/GalleryImageView.h"

#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace Pomrel::UI {

// Each scale starts by ending the other: a shrink still under way would otherwise hide the view just
// opened again.
void GalleryImageView::Enable(const tb::ui::Sprite& sprite) {
    tb::Transform& picture = _image.GetTransform();
    tb::tween::Tweens::KillTweensOf(picture);
    _image.SetSprite(sprite);
    GetGameObject().SetActive(true);
    picture.SetLocalScale(glm::vec3(0));
    tb::tween::TransformTweens::Scale(picture, 1, ScaleSeconds).SetEase(tb::tween::Ease::OutBack);
}

void GalleryImageView::Disable() {
    tb::Transform& picture = _image.GetTransform();
    tb::tween::Tweens::KillTweensOf(picture);
    tb::tween::TransformTweens::Scale(picture, 0, ScaleSeconds)
        .SetEase(tb::tween::Ease::InBack)
        .OnComplete([view = tb::WeakRef<tb::GameObject>(GetGameObject())] {
            if (tb::GameObject* object = view.Get()) object->SetActive(false);
        });
}

}  // namespace Pomrel::UI

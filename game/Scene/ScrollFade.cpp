/*
 * Matches a graphic's alpha to how much of a scroll view's content still lies below its viewport,
 * whenever the layout is applied.
 */
#include "Scene/ScrollFade.h"

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Pomrel::Scene {

ScrollFade::ScrollFade(tb::ui::ScrollRect& list, tb::ui::Graphic& fade) : _list(list), _fade(fade) {}

void ScrollFade::ApplyLayout() {
    tb::ui::ScrollRect* list = _list.Get();
    tb::ui::Graphic* fade = _fade.Get();
    if (!list || !fade || !list->Content()) return;
    // In the list's own units: the content's bottom below the viewport's.
    tb::ui::Rect viewport = tb::ui::RectTransform::Of(*list).GetRect();
    tb::ui::Rect content = list->Content()->RectInParent();
    float below = viewport.Min.y - content.Min.y;
    float height = fade->GetRectTransform().GetRect().Size.y;
    glm::vec4 color = fade->Color();
    // With a fade 80 high and 20 units still below, alpha is 0.25; a fade of no height gives 0
    // instead of dividing by zero.
    color.a = height > 0 ? std::clamp(below / height, 0.0f, 1.0f) : 0.0f;
    if (color != fade->Color()) fade->SetColor(color);
}

}  // namespace Pomrel::Scene

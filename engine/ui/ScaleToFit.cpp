/*
 * Compares the rectangle's size with the room in its parent and writes the smaller ratio, capped
 * at 1, as the local x and y scale.
 */
#include "engine/ui/ScaleToFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace tb::ui {

void ScaleToFit::ApplyLayout() {
    RectTransform& rect = RectTransform::Of(*this);
    const Transform* parent = GetTransform().Parent();
    const auto* room = parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
    glm::vec2 size = rect.GetRect().Size;
    // An empty size would divide by zero; the last factor and scale then stay.
    if (!room || size.x <= 0 || size.y <= 0) return;
    glm::vec2 space = glm::max(room->GetRect().Size - glm::vec2(2 * Margin), glm::vec2(0));
    // 400 by 300 in a space of 320 by 270 gives 0.8 and 0.9, so 0.8 wins.
    _factor = std::min({1.0f, space.x / size.x, space.y / size.y});
    glm::vec3 scale(_factor, _factor, 1);
    if (GetTransform().LocalScale() != scale) GetTransform().SetLocalScale(scale);
}

void ScaleToFit::Awake() { RectTransform::Ensure(*this); }

}  // namespace tb::ui

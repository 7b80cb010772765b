/*
 * Clamps a UI subtree's opacity and decides whether an object may take input, by checking the
 * groups on it and on each parent up to the root.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace tb::ui {

void CanvasGroup::SetAlpha(float alpha) { _alpha = glm::clamp(alpha, 0.0f, 1.0f); }

const CanvasGroup* CanvasGroup::Find(const GameObject& object) {
    const CanvasGroup* group = object.GetComponent<CanvasGroup>();
    // A disabled group counts as absent.
    return group && group->Enabled() ? group : nullptr;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        const CanvasGroup* group = Find(t->GetGameObject());
        if (group && !group->Interactable()) return false;
    }
    return true;
}

}  // namespace tb::ui

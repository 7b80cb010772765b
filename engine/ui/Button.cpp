#include "engine/ui/Button.h"

#include "engine/ui/CanvasGroup.h"

namespace tb::ui {

bool Button::IsInteractable() const { return _interactable && CanvasGroup::InteractableAt(GetGameObject()); }

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) OnClick.Invoke();
}

}  // namespace tb::ui

#pragma once

#include "engine/core/Component.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/UiEvent.h"

namespace tb::ui {

// A clickable control: a click runs OnClick while the button is interactable. It needs a raycast
// target (an image) on its object or below it to be hit.
class Button : public Component, public IPointerClickHandler {
public:
    UiEvent<> OnClick;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Its own flag, and every group above it lets it interact.
    bool IsInteractable() const;

    void OnPointerClick(const PointerEventData& eventData) override;

private:
    bool _interactable = true;
};

}  // namespace tb::ui

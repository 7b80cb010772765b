#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/UiEvent.h"

namespace tb::ui {

class Graphic;

// A clickable control: a click runs OnClick while the button is interactable; a button that is not
// ignores presses and clicks. It shows its state by tinting its target graphic (the graphic on its own
// object unless another is given): the pressed colour while held, the disabled colour while not
// interactable, each change fading over FadeDuration seconds of unscaled time, so it goes on while the
// game is paused. It needs a raycast target (an image) on its object or below it to be hit.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    // The tints of the target graphic; they multiply its own colour.
    struct ColorTint {
        glm::vec4 Normal{1};
        glm::vec4 Pressed{0.78f, 0.78f, 0.78f, 1};
        glm::vec4 Disabled{0.78f, 0.78f, 0.78f, 0.5f};
        float FadeDuration = 0.1f;
    };

    UiEvent<> OnClick;
    ColorTint Colors;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Its own flag, and every group above it lets it interact.
    bool IsInteractable() const;
    // Held by the pointer since a press on it.
    bool IsPressed() const { return _pressed; }
    Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerClick(const PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    glm::vec4 StateTint() const;
    void SnapTint(glm::vec4 tint);

    bool _interactable = true;
    bool _pressed = false;
    WeakRef<Graphic> _targetGraphic;
    glm::vec4 _fadeFrom{1};
    glm::vec4 _fadeTo{1};
    float _fadeElapsed = 0;
};

}  // namespace tb::ui

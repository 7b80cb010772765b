/*
 * Polls its state instead of reacting to changes: Update compares StateTint with the tint it is
 * fading to and starts a new fade when they differ. The pointer handlers therefore only set
 * _pressed, while enabling, disabling and a new target graphic go through SnapTint, which skips
 * the fade.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace tb::ui {

bool Button::IsInteractable() const { return _interactable && CanvasGroup::InteractableAt(GetGameObject()); }

void Button::SetTargetGraphic(Graphic* graphic) {
    if (Graphic* old = _targetGraphic.Get(); old && old != graphic) old->SetTint(glm::vec4(1));
    _targetGraphic = graphic;
    SnapTint(StateTint());
}

void Button::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) _pressed = true;
}

// Clears without asking IsInteractable, so a button disabled while held does not stay pressed.
void Button::OnPointerUp(const PointerEventData&) { _pressed = false; }

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) OnClick.Invoke();
}

void Button::Awake() {
    if (!_targetGraphic) _targetGraphic = GetComponent<Graphic>();
}

void Button::OnEnable() { SnapTint(StateTint()); }

void Button::Update() {
    glm::vec4 target = StateTint();
    Graphic* graphic = _targetGraphic.Get();
    if (!graphic) return;
    if (target != _fadeTo) {
        // Starts from the tint shown now, so a change in mid-fade does not jump: released halfway
        // from 1 to 0.78, it returns from 0.89.
        _fadeFrom = graphic->Tint();
        _fadeTo = target;
        _fadeElapsed = 0;
    }
    _fadeElapsed += GetScene().GetWorld().GetTime().UnscaledDeltaTime();
    float t = Colors.FadeDuration > 0 ? glm::min(1.0f, _fadeElapsed / Colors.FadeDuration) : 1.0f;
    graphic->SetTint(glm::mix(_fadeFrom, _fadeTo, t));
}

// A button switched off lets go and looks plain, as one that was never touched.
void Button::OnDisable() {
    _pressed = false;
    SnapTint(Colors.Normal);
}

glm::vec4 Button::StateTint() const {
    if (!IsInteractable()) return Colors.Disabled;
    return _pressed ? Colors.Pressed : Colors.Normal;
}

void Button::SnapTint(glm::vec4 tint) {
    _fadeFrom = _fadeTo = tint;
    _fadeElapsed = Colors.FadeDuration;
    if (Graphic* graphic = _targetGraphic.Get()) graphic->SetTint(tint);
}

}  // namespace tb::ui

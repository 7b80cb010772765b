#pragma once

#include "engine/core/Component.h"

namespace tb {
class GameObject;
}

namespace tb::ui {

// Opacity and input switches for a UI subtree. The alphas of all enabled groups from an object up to
// its canvas multiply; a group that is not interactable disables the buttons below it; one that does
// not block raycasts lets the pointer through everything below it.
class CanvasGroup : public Component {
public:
    float Alpha() const { return _alpha; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

    // The enabled group on `object` itself, if any.
    static const CanvasGroup* Find(const GameObject& object);
    // Whether every enabled group on `object` and above it is interactable.
    static bool InteractableAt(const GameObject& object);

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

}  // namespace tb::ui

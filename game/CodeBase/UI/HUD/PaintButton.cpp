/*
 * Drives the button's interactability and this object's visibility from one flag.
 */
#include "CodeBase/UI/HUD/PaintButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Pomrel::UI::HUD {

void PaintButton::Switch(bool state) {
    // The reference may be empty; the object is shown or hidden all the same.
    if (tb::ui::Button* button = Button.Get()) button->SetInteractable(state);
    GetGameObject().SetActive(state);
}

}  // namespace Pomrel::UI::HUD

/*
 * Exposes the finger's rectangle so callers can place and move it, and toggles the flare's whole
 * object.
 */
#include "CodeBase/Gameplay/Tutorial/TutorialFinger.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Pomrel::Gameplay::Tutorial {

tb::ui::RectTransform& TutorialFinger::GetRectTransform() const { return tb::ui::RectTransform::Of(*this); }

void TutorialFinger::SwitchFlare(bool state) { _flare->SetActive(state); }

}  // namespace Pomrel::Gameplay::Tutorial

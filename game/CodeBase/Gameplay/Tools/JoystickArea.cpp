/*
 * Shows and hides the joystick background through its game object's active flag; the event data
 * goes unread, so the press position does not move it.
 */
#include "CodeBase/Gameplay/Tools/JoystickArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace Pomrel::Gameplay {

void JoystickArea::OnPointerDown(const tb::ui::PointerEventData&) {
    tb::Log::Info("OnPointerDown");
    _background->GetGameObject().SetActive(true);
}

void JoystickArea::OnPointerClick(const tb::ui::PointerEventData&) {
    tb::Log::Info("OnPointerUp");
    _background->GetGameObject().SetActive(false);
}

}  // namespace Pomrel::Gameplay

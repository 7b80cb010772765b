/*
 * Shows and hides a window by switching its whole game object on and off.
 */
#include "CodeBase/UI/Popups/Popup.h"

#include "engine/core/GameObject.h"

namespace Pomrel::UI::Popups {

void Popup::Show() { GetGameObject().SetActive(true); }

void Popup::Show(const std::any&) {}

void Popup::Hide() { GetGameObject().SetActive(false); }

}  // namespace Pomrel::UI::Popups

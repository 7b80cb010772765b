/*
 * Toggles the HUD's root object and records each call as a "hud" event in the world, even when the
 * HUD was already in that state.
 */
#include "CodeBase/UI/HUD/HudManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace Pomrel::UI::HUD {

void HudManager::HideHud() {
    GetGameObject().SetActive(false);
    GetScene().GetWorld().GetEvents().Record("hud", "Hide");
}

void HudManager::ShowHud() {
    GetGameObject().SetActive(true);
    GetScene().GetWorld().GetEvents().Record("hud", "Show");
}

}  // namespace Pomrel::UI::HUD

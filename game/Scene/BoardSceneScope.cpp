/*
 * Registers the scene's objects with the container under their own types. The six component
 * pointers in the settings are dereferenced here, so they must be set before the scope is
 * configured; the haptic player is registered by type alone, with no instance from the scene.
 */
#include "Scene/BoardSceneScope.h"

#include "CodeBase/Game/HapticPlayer.h"
#include "CodeBase/Gameplay/Player/Player.h"
#include "CodeBase/UI/HUD/HudManager.h"
#include "CodeBase/UI/Popups/PopupManager.h"
#include "Scene/BoardFlow.h"
#include "Scene/BoardSegments.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/render/Camera.h"

namespace Pomrel::Scene {

void BoardSceneScope::Configure(tb::di::ContainerBuilder& builder) {
    builder.RegisterComponent(*_settings.Flow).AsSelf();
    builder.RegisterComponent(*_settings.Segments).AsSelf();
    builder.RegisterComponent(*_settings.Player).AsSelf();
    builder.RegisterSingleton<Game::HapticPlayer>().AsSelf();
    builder.RegisterComponent(*_settings.MainCamera).AsSelf();
    builder.RegisterComponent(*_settings.HudManager).AsSelf();
    builder.RegisterComponent(*_settings.PopupManager).AsSelf();
}

}  // namespace Pomrel::Scene

/*
 * Fills the game scene's container, mostly with components that already exist in the scene and are
 * passed in through the settings. Only the haptic player and the win popup adapter are registered
 * by type.
 */
#include "CodeBase/DI/SceneLifetimeScope.h"

#include "CodeBase/Catalogs/LevelCatalog.h"
#include "CodeBase/Catalogs/SoundCatalog.h"
#include "CodeBase/Game/GameManager.h"
#include "CodeBase/Game/GeneralAudioSource.h"
#include "CodeBase/Game/HapticPlayer.h"
#include "CodeBase/Game/SaveLoad/ISaveLoadService.h"
#include "CodeBase/Game/SceneEntryPoint.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "CodeBase/Gameplay/Player/Player.h"
#include "CodeBase/Gameplay/Rules/Rules.h"
#include "CodeBase/Gameplay/Services/IAnalyticsService.h"
#include "CodeBase/Gameplay/Tools/StateDrivenCamera.h"
#include "CodeBase/UI/Adapters/WinPopupAdapter.h"
#include "CodeBase/UI/HUD/HudManager.h"
#include "CodeBase/UI/Popups/PopupManager.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/render/Camera.h"

namespace Pomrel::DI {

// Every pointer in the settings is dereferenced here, so all of them must be set before the scope
// is configured.
void SceneLifetimeScope::Configure(tb::di::ContainerBuilder& builder) {
    builder.RegisterComponent(*_settings.SceneEntryPoint).AsSelf();
    builder.RegisterComponent(*_settings.Player).AsSelf();
    builder.RegisterSingleton<Game::HapticPlayer>().AsSelf();
    builder.RegisterComponent(*_settings.MainCamera).AsSelf();
    // The two rules are members of Rules and are registered one by one; Rules itself is not
    // registered.
    builder.RegisterComponent(_settings.Rules->ImagePaintedRule).AsSelf();
    builder.RegisterComponent(_settings.Rules->SegmentPaintedRule).AsSelf();
    builder.RegisterComponent(*_settings.StateDrivenCamera).AsSelf();
    builder.RegisterComponent(*_settings.PopupManager).AsSelf();
    builder.RegisterComponent(*_settings.HudManager).AsSelf();
    // The adapter is handed the same rule object that is registered above, so both refer to one
    // image rule.
    builder.RegisterEntryPoint<UI::Adapters::WinPopupAdapter>().AsSelf().WithParameter(
        _settings.Rules->ImagePaintedRule);
}

}  // namespace Pomrel::DI

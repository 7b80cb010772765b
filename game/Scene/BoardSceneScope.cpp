#include "Scene/BoardSceneScope.h"

#include "CodeBase/Game/HapticPlayer.h"
#include "CodeBase/Gameplay/Player/Player.h"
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
}

}  // namespace Pomrel::Scene

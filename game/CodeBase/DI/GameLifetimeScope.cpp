/*
 * Fills the game-wide container from the settings. Some services are registered by type, others as
 * instances that already exist, and two components come from templates copied on the spot by
 * Persistent. Those copies are marked to survive scene changes, as the scope's registrations refer
 * to them beyond the first scene.
 */
#include "CodeBase/DI/GameLifetimeScope.h"

#include <stdexcept>

#include "CodeBase/Game/AudioService.h"
#include "CodeBase/Game/GameManager.h"
#include "CodeBase/Game/GeneralAudioSource.h"
#include "CodeBase/Game/SaveLoad/PaintingStore.h"
#include "CodeBase/Game/SaveLoad/SaveLoadService.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "CodeBase/Gameplay/Services/InputService.h"
#include "CodeBase/Gameplay/Services/OrvanAnalytics.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/input/InputSystem.h"

namespace Pomrel::DI {

template <class T>
T& GameLifetimeScope::Persistent(const tb::Template& prefab) {
    tb::GameObject& copy = GetScene().Instantiate(prefab);
    copy.DontDestroyOnLoad();
    T* component = copy.GetComponent<T>();
    // A template without the component is a mistake in the program's setup rather than in its
    // content, hence logic_error.
    if (!component) throw std::logic_error("the template '" + prefab.Name() + "' makes no " + tb::TypeName<T>());
    return *component;
}

void GameLifetimeScope::Configure(tb::di::ContainerBuilder& builder) {
    // InputSystem must be set by now, as it is dereferenced here; an empty Content makes value()
    // throw std::bad_optional_access.
    builder.RegisterEntryPoint<Gameplay::Services::InputService>()
        .AsSelf()
        .WithParameter(*_settings.InputSystem)
        .WithParameter(_settings.Content.value())
        .WithParameter(_settings.ControlsFile);
    builder.RegisterSingleton<Game::SaveLoadService>().As<Game::ISaveLoadService>();
    builder.RegisterSingleton<Game::PaintingStore>().AsSelf();
    builder.RegisterInstance(*_settings.AudioService).AsSelf();
    builder.RegisterInstance(_settings.SoundCatalog).AsSelf();
    builder.RegisterInstance(_settings.LevelCatalog).AsSelf();
    builder.RegisterSingleton<Gameplay::Services::OrvanAnalytics>().As<Gameplay::Services::IAnalyticsService>();
    builder.RegisterSingleton<Game::SignalBus>().AsSelf();
    // Persistent runs while the arguments are evaluated, so the audio source is copied before the
    // GameManager.
    builder.RegisterInstance(Persistent<Game::GeneralAudioSource>(_settings.GeneralAudioSourcePrefab)).AsSelf();
    builder.RegisterInstance(Persistent<Game::GameManager>(_settings.GameManagerPrefab)).AsSelf();
}

}  // namespace Pomrel::DI

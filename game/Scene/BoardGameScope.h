#pragma once

#include <filesystem>

#include "CodeBase/Catalogs/LevelCatalog.h"
#include "CodeBase/Catalogs/SoundCatalog.h"
#include "engine/core/Template.h"
#include "engine/di/LifetimeScope.h"

namespace tb::input {
class InputSystem;
}
namespace Pomrel::Game {
class AudioService;
}

namespace Pomrel::Scene {

// The game-wide scope of the board scene, registering what the game has so far: the input service as
// an entry point, progress persistence, the mixer switch, the sound and level catalogues, the
// analytics service, the signal bus, and the shared audio channels and GameManager copied from their
// templates (kept across scene changes). The engine's input system is offered for the input service to
// be built with.
class BoardGameScope : public tb::di::LifetimeScope {
public:
    // Scene data.
    struct Settings {
        tb::input::InputSystem* InputSystem = nullptr;
        std::filesystem::path ControlsFile;
        Game::AudioService* AudioService = nullptr;
        Catalogs::SoundCatalog SoundCatalog;
        Catalogs::LevelCatalog LevelCatalog;
        tb::Template GameManagerPrefab;
        tb::Template GeneralAudioSourcePrefab;
    };

    explicit BoardGameScope(Settings settings) : _settings(std::move(settings)) {}

protected:
    void Configure(tb::di::ContainerBuilder& builder) override;

private:
    // A copy of the template, kept across scene changes, and its T.
    template <class T>
    T& Persistent(const tb::Template& prefab);

    Settings _settings;
};

}  // namespace Pomrel::Scene

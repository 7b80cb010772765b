#pragma once

#include <filesystem>
#include <optional>

#include "CodeBase/Catalogs/LevelCatalog.h"
#include "CodeBase/Catalogs/SoundCatalog.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Template.h"
#include "engine/di/LifetimeScope.h"

namespace tb::input {
class InputSystem;
}
namespace Pomrel::Game {
class AudioService;
}

namespace Pomrel::DI {

// The game-wide scope: the input service (an entry point), progress persistence, the mixer switch,
// the sound and level catalogues, analytics, the signal bus, and the shared audio channels and the one
// GameManager, copied from their templates while the scope is configured and kept across scene changes.
class GameLifetimeScope : public tb::di::LifetimeScope {
public:
    // Scene data.
    struct Settings {
        Game::AudioService* AudioService = nullptr;
        Catalogs::SoundCatalog SoundCatalog;
        Catalogs::LevelCatalog LevelCatalog;
        tb::Template GameManagerPrefab;
        tb::Template GeneralAudioSourcePrefab;
        // What the input service is built on: the action description in ControlsFile, read through Content.
        tb::input::InputSystem* InputSystem = nullptr;
        std::optional<tb::ContentRoot> Content;
        std::filesystem::path ControlsFile;
    };

    explicit GameLifetimeScope(Settings settings) : _settings(std::move(settings)) {}

protected:
    void Configure(tb::di::ContainerBuilder& builder) override;

private:
    // A copy of the template, kept across scene changes, and its T.
    template <class T>
    T& Persistent(const tb::Template& prefab);

    Settings _settings;
};

}  // namespace Pomrel::DI

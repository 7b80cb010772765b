#pragma once

#include <filesystem>

#include "engine/app/EngineOptions.h"
#include "engine/core/World.h"
#include "engine/services/DataFolderLock.h"

namespace tb::audio {
class AudioSystem;
}
namespace tb::input {
class InputSystem;
}
namespace tb::render {
class RenderSystem;
}
namespace tb::services {
class KeyValueStore;
}

namespace tb::app {

// One running engine: a world with every engine subsystem added in frame-phase order. Within a phase
// subsystems run in the order they were added, so the order here is the frame's: pointer events reach
// the UI before the input actions are evaluated (the on-screen stick writes the stick the actions read
// in the same frame); tasks resume before tweens update; then physics, audio, the store, haptics and
// the analytics kits; rendering comes last. Scenes are built after the engine exists.
class Engine {
public:
    // Throws one clear error when the GPU, the audio output or the data folder cannot be had, or when
    // another game uses the data folder.
    explicit Engine(const EngineOptions& options);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    World& GetWorld() { return _world; }
    bool Headless() const { return _headless; }

    render::RenderSystem& Render();
    input::InputSystem& Input();
    audio::AudioSystem& Audio();
    services::KeyValueStore& Store();

private:
    // The data folder is prepared before the world exists.
    Engine(const EngineOptions& options, const std::filesystem::path& dataFolder);
    void AddSubsystems(const EngineOptions& options, const std::filesystem::path& dataFolder);

    bool _headless;
    // Taken before anything reads or writes the data folder, and let go after everything has.
    services::DataFolderLock _lock;
    World _world;
};

}  // namespace tb::app

#include "engine/app/Engine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/DataFolder.h"
#include "engine/services/GameAnalyticsKit.h"
#include "engine/services/HapticsOutput.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/PublisherKit.h"
#include "engine/task/TaskScheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"

namespace tb::app {
namespace {

// The store and the analytics queues must be able to write there: a folder that cannot be used is
// refused at start, before anything is played that could not be kept. The player's progress is theirs
// alone: a folder the game makes is readable by its user only, and so is the default folder, which
// older versions made readable by all. A folder given on the command line keeps its mode.
std::filesystem::path PrepareDataFolder(const EngineOptions& options) {
    std::filesystem::path folder = services::DataFolder::Resolve(options.DataFolder, options.DataFolderName);
    auto refuse = [&](const std::string& problem) {
        return std::runtime_error("the data folder '" + folder.string() + "' " + problem);
    };
    std::error_code error;
    if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error)) {
        throw refuse("is not a folder");
    }
    if (!std::filesystem::exists(folder, error)) {
        std::filesystem::create_directories(folder.parent_path(), error);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            throw refuse("cannot be created: " + std::generic_category().message(errno));
    } else if (options.DataFolder.empty()) {
        ::chmod(folder.c_str(), 0700);
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) throw refuse("is not writable");
    return folder;
}

}  // namespace

Engine::Engine(const EngineOptions& options) : Engine(options, PrepareDataFolder(options)) {}

float EngineOptions::HeadlessDpi(glm::ivec2 frame) {
    constexpr float kPhoneWidthDp = 360;
    return Screen::kDpPerInch * static_cast<float>(std::min(frame.x, frame.y)) / kPhoneWidthDp;
}

Engine::Engine(const EngineOptions& options, const std::filesystem::path& dataFolder)
    : _headless(options.Headless), _lock(dataFolder) {
    if (options.Seed) _world.GetRandom().Seed(*options.Seed);
    // A window's runner reads the platform's values each frame where none were given.
    Screen& screen = _world.GetScreen();
    screen.SetSafeAreaInsets(options.SafeAreaInsets.value_or(glm::vec4(0)));
    screen.SetDpi(options.Dpi.value_or(EngineOptions::HeadlessDpi(options.FrameSize)));
    AddSubsystems(options, dataFolder);
}

void Engine::AddSubsystems(const EngineOptions& options, const std::filesystem::path& dataFolder) {
    // The device comes first so that a machine without a usable GPU fails before anything else starts.
    std::filesystem::path shaders = options.ContentFolder / "shaders";
    render::GlApi api = options.Gl.value_or(render::DefaultGlApi());
    // The device stays in this local while the other subsystems are added, and the last line moves
    // it into the render system. Nothing may use the local after that.
    auto device = _headless ? render::GraphicsDevice::CreateHeadless(options.FrameSize, shaders, api)
                            : render::GraphicsDevice::CreateWindowed(options.WindowTitle, options.FrameSize,
                                                                     shaders, api);
    EventLog& events = _world.GetEvents();
    _world.AddSubsystem<ui::EventSystem>(_world);
    _world.AddSubsystem<input::InputSystem>(_world.GetKeyboard());
    _world.AddSubsystem<task::TaskScheduler>(_world);
    _world.AddSubsystem<tween::TweenManager>(_world.GetTime());
    _world.AddSubsystem<physics::PhysicsWorld>(_world);
    _world.AddSubsystem<audio::AudioSystem>(_headless ? audio::AudioOutput::Null : audio::AudioOutput::Device);
    _world.AddSubsystem<services::KeyValueStore>(events, dataFolder);
    _world.AddSubsystem<services::HapticsOutput>(events, !_headless);
    _world.AddSubsystem<services::GameAnalyticsKit>(events, dataFolder);
    _world.AddSubsystem<services::PublisherKit>(events, dataFolder);
    _world.AddSubsystem<render::RenderSystem>(_world, std::move(device));
}

// This and the accessors below look the subsystem up in the world on each call and keep no pointer
// of their own.
render::RenderSystem& Engine::Render() { return _world.GetSubsystem<render::RenderSystem>(); }

input::InputSystem& Engine::Input() { return _world.GetSubsystem<input::InputSystem>(); }

audio::AudioSystem& Engine::Audio() { return _world.GetSubsystem<audio::AudioSystem>(); }

services::KeyValueStore& Engine::Store() { return _world.GetSubsystem<services::KeyValueStore>(); }

}  // namespace tb::app

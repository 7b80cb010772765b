/*
 * Assembles the engine and the scene from the options, plays them headless or in a window, and
 * turns the way the run ended into an exit status. Both ways of playing share the same frame
 * hooks, which deliver scripted input, take screenshots and stop at the requested level. A run
 * that ends normally goes through Finish; an error the window reports goes through Failed.
 */
#include "GameRun.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "CodeBase/Game/SceneEntryPoint.h"
#include "GameCommandLine.h"
#include "engine/app/ContentFolder.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/StatsRecorder.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/KeyValueStore.h"

namespace {

using namespace tb::app;

// Follows the /proc link to the running file, so /opt/game/tintball gives /opt/game. If the link
// cannot be read, argv0 is taken relative to the current directory. Both calls report through
// `error` instead of throwing, and a second failure gives an empty path.
std::filesystem::path ExecutableFolder(const char* argv0) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) self = std::filesystem::absolute(argv0, error);
    return self.parent_path();
}

EngineOptions EngineOptionsFor(const CommandLineOptions& options, const char* argv0) {
    EngineOptions engineOptions;
    engineOptions.ContentFolder =
        ContentFolder::Resolve(options.ContentDir, ExecutableFolder(argv0), TINTBALL_CONTENT_DIR);
    engineOptions.Headless = options.Headless;
    engineOptions.FrameSize = options.Size;
    engineOptions.DataFolder = options.DataDir;
    engineOptions.DataFolderName = GameCommandLine::DataFolderName;
    engineOptions.Seed = options.Seed;
    engineOptions.WindowTitle = GameCommandLine::WindowTitle;
    engineOptions.Gl = options.Gl;
    engineOptions.SafeAreaInsets = options.SafeArea;
    engineOptions.Dpi = options.Dpi;
    return engineOptions;
}

// An empty path means no script, and Hooks then leaves BeforeFrame unset.
std::optional<ScriptedInput> LoadScript(const CommandLineOptions& options) {
    if (options.Script.empty()) return std::nullopt;
    return ScriptedInput::Load(options.Script);
}

std::unique_ptr<EventRecorder> Recorder(tb::World& world, const CommandLineOptions& options) {
    if (options.Events.empty()) return nullptr;
    return std::make_unique<EventRecorder>(world, options.Events.string());
}

}  // namespace

// Members are built in the order the header declares them, not the order written here: the engine
// needs _engineOptions, and the recorder and the scene need the engine's world.
GameRun::GameRun(const GameOptions& options, const char* argv0)
    : _options(options),
      _engineOptions(EngineOptionsFor(options.Engine, argv0)),
      _script(LoadScript(options.Engine)),
      _engine(_engineOptions),
      _recorder(Recorder(_engine.GetWorld(), options.Engine)),
      _scene(Pomrel::Scene::GameScene::Build(_engine.GetWorld(), {.ContentFolder = _engineOptions.ContentFolder,
                                                                   .LevelCatalog = options.Levels,
                                                                   .Autoplay = options.Autoplay})) {
    const CommandLineOptions& engine = options.Engine;
    if (!engine.Stats.empty()) _engine.GetWorld().AddSubsystem<StatsRecorder>(_engine.GetWorld(), engine.Stats.string());
    if (!engine.ScreenshotDir.empty())
        _shots.emplace(_engine.GetWorld(), _engine.Render(), engine.ScreenshotDir, engine.ScreenshotEvery);
}

void GameRun::Play(std::function<void(ExitStatus)> done) {
    if (_engine.Headless()) {
        // Headless, nobody sees a frame that is not captured: drawing it would only cost time.
        if (!_options.Engine.DrawEveryFrame)
            _engine.Render().SetDrawCondition([this] { return _shots && _shots->Due(); });
        // A local runner is enough because the headless run ends inside this call. MaxSeconds must
        // hold a value by now, as it is dereferenced below. An exception from the run leaves Play
        // without `done` being called.
        HeadlessRunner runner(_engine.GetWorld(), _options.Engine.FrameDt);
        runner.SetHooks(Hooks());
        runner.RunUntilQuit(*_options.Engine.MaxSeconds);
        done(Finish());
        return;
    }
    // The window runner is a member because in a browser its run goes on after Play returns; the
    // callback copies `done` for the same reason.
    _window.emplace(_engine.GetWorld());
    _window->SetScreenOverrides(_engineOptions.SafeAreaInsets, _engineOptions.Dpi);
    _window->SetHooks(Hooks());
    _window->HoldResolution(_options.Engine.Sharp);
    _window->Run(_options.Engine.MaxSeconds,
                 [this, done](std::exception_ptr error) { done(error ? Failed(error) : Finish()); });
}

FrameHooks GameRun::Hooks() {
    FrameHooks hooks;
    tb::World& world = _engine.GetWorld();
    if (_script) hooks.BeforeFrame = [this, &world](double frameTime) { _script->DeliverUntil(world, frameTime); };
    // Screenshots come before the level check, so the frame that ends the run is still offered to
    // them. The check is >=, so a run that starts on level 5 with --until-level 3 quits after its
    // first frame.
    hooks.AfterFrame = [this, &world] {
        if (_shots) _shots->AfterFrame();
        if (_options.UntilLevel && _scene.Flow().CurrentLevel() >= *_options.UntilLevel) world.GetApplication().Quit();
    };
    return hooks;
}

// Lost progress outranks logged errors: it is what the player would miss.
GameRun::ExitStatus GameRun::Finish() {
    // Finished first, so that errors logged while the screenshots are completed are counted below.
    if (_shots) _shots->Finish();
    // Printed even if the status turns out to be ProgressLost: with two logged errors and unsaved
    // progress, both messages appear and the status is 3.
    if (_errors.Count() > 0) {
        std::fprintf(stderr, "tintball: the run logged %d error(s), the first: %s\n", _errors.Count(),
                     _errors.First().c_str());
    }
    const tb::services::KeyValueStore& store = _engine.Store();
    if (store.HasUnsavedChanges()) {
        std::fprintf(stderr, "tintball: progress could not be saved to %s\n", store.FilePath().c_str());
        return ProgressLost;
    }
    return _errors.Count() > 0 ? CouldNotRun : Clean;
}

// Rethrows to get at the message, so `error` must not be null; Play calls this only when it is
// set.
GameRun::ExitStatus GameRun::Failed(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tintball: %s\n", e.what());
    } catch (...) {
        std::fputs("tintball: the run failed\n", stderr);
    }
    return CouldNotRun;
}

// The tintball executable: reads the command line, assembles the engine, builds the game scene and
// plays it in a window, or headless with a fixed frame time.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "CodeBase/Game/SceneEntryPoint.h"
#include "Scene/GameScene.h"
#include "engine/app/CommandLine.h"
#include "engine/app/ContentFolder.h"
#include "engine/app/Engine.h"
#include "engine/app/EventRecorder.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/LoggedErrors.h"
#include "engine/app/ScreenshotSeries.h"
#include "engine/app/ScriptedInput.h"
#include "engine/app/StatsRecorder.h"
#include "engine/app/WindowedRunner.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/KeyValueStore.h"

namespace {

using namespace tb::app;

// What a script can rely on; the help lists them.
enum ExitStatus : int { Clean = 0, CouldNotRun = 1, BadArguments = 2, ProgressLost = 3 };

std::filesystem::path ExecutableFolder(const char* argv0) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) self = std::filesystem::absolute(argv0, error);
    return self.parent_path();
}

FrameHooks Hooks(tb::World& world, const CommandLineOptions& options, std::optional<ScriptedInput>& script,
                 std::optional<ScreenshotSeries>& shots, const Pomrel::Scene::GameScene& scene) {
    FrameHooks hooks;
    if (script) hooks.BeforeFrame = [&world, &script](double frameTime) { script->DeliverUntil(world, frameTime); };
    hooks.AfterFrame = [&world, &options, &shots, &scene] {
        if (shots) shots->AfterFrame();
        if (options.UntilLevel && scene.Flow().CurrentLevel() >= *options.UntilLevel) world.GetApplication().Quit();
    };
    return hooks;
}

void Run(Engine& engine, const CommandLineOptions& options, const FrameHooks& hooks,
         const std::optional<ScreenshotSeries>& shots) {
    if (engine.Headless()) {
        // Headless, nobody sees a frame that is not captured: drawing it would only cost time.
        if (!options.DrawEveryFrame) engine.Render().SetDrawCondition([&shots] { return shots && shots->Due(); });
        HeadlessRunner runner(engine.GetWorld(), options.FrameDt);
        runner.SetHooks(hooks);
        runner.RunUntilQuit(*options.MaxSeconds);
    } else {
        WindowedRunner runner(engine.GetWorld());
        runner.SetHooks(hooks);
        runner.Run(options.MaxSeconds);
    }
}

// Lost progress outranks logged errors: it is what the player would miss.
ExitStatus Outcome(const LoggedErrors& errors, const tb::services::KeyValueStore& store) {
    if (errors.Count() > 0) {
        std::fprintf(stderr, "tintball: the run logged %d error(s), the first: %s\n", errors.Count(),
                     errors.First().c_str());
    }
    if (store.HasUnsavedChanges()) {
        std::fprintf(stderr, "tintball: progress could not be saved to %s\n", store.FilePath().c_str());
        return ProgressLost;
    }
    return errors.Count() > 0 ? CouldNotRun : Clean;
}

int Play(const CommandLineOptions& options, const char* argv0) {
    EngineOptions engineOptions;
    engineOptions.ContentFolder =
        ContentFolder::Resolve(options.ContentDir, ExecutableFolder(argv0), TINTBALL_CONTENT_DIR);
    std::optional<ScriptedInput> script;
    if (!options.Script.empty()) script = ScriptedInput::Load(options.Script);
    engineOptions.Headless = options.Headless;
    engineOptions.FrameSize = options.Size;
    engineOptions.DataFolder = options.DataDir;
    engineOptions.Seed = options.Seed;
    engineOptions.Gl = options.Gl;

    LoggedErrors errors;
    Engine engine(engineOptions);
    tb::World& world = engine.GetWorld();
    std::optional<EventRecorder> recorder;
    if (!options.Events.empty()) recorder.emplace(world, options.Events.string());
    auto scene = Pomrel::Scene::GameScene::Build(
        world, {.ContentFolder = engineOptions.ContentFolder, .LevelCatalog = options.Levels, .Autoplay = options.Autoplay});
    if (!options.Stats.empty()) world.AddSubsystem<StatsRecorder>(world, options.Stats.string());
    std::optional<ScreenshotSeries> shots;
    if (!options.ScreenshotDir.empty()) shots.emplace(world, engine.Render(), options.ScreenshotDir, options.ScreenshotEvery);
    Run(engine, options, Hooks(world, options, script, shots, scene), shots);
    if (shots) shots->Finish();
    return Outcome(errors, engine.Store());
}

}  // namespace

int main(int argc, char** argv) {
    CommandLineOptions options;
    try {
        options = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "tintball: %s (see --help)\n", e.what());
        return BadArguments;
    }
    if (options.Help) {
        std::fputs(CommandLine::HelpText().c_str(), stdout);
        return Clean;
    }
    try {
        return Play(options, argv[0]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tintball: %s\n", e.what());
        return CouldNotRun;
    }
}

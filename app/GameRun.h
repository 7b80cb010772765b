#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "GameOptions.h"
#include "Scene/GameScene.h"
#include "engine/app/Engine.h"
#include "engine/app/EngineOptions.h"
#include "engine/app/EventRecorder.h"
#include "engine/app/LoggedErrors.h"
#include "engine/app/ScreenshotSeries.h"
#include "engine/app/ScriptedInput.h"
#include "engine/app/WindowedRunner.h"

// One run of the game as the command line asks for it, and everything the run holds: the engine, the
// scene, the event recorder, scripted input and screenshots. A windowed run in a browser goes on after
// the call that starts it (WindowedRunner::Run), so a run is made to outlive that call.
class GameRun {
public:
    // What a script can rely on; the help lists them.
    enum ExitStatus : int { Clean = 0, CouldNotRun = 1, BadArguments = 2, ProgressLost = 3 };

    // Throws one clear error when the content, the GPU, the audio output or the data folder cannot be had.
    GameRun(const GameOptions& options, const char* argv0);
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Plays the run, then `done` gets its exit status: headless and on the desktop before Play returns, in
    // a browser from the last frame.
    void Play(std::function<void(ExitStatus)> done);

private:
    tb::app::FrameHooks Hooks();
    ExitStatus Finish();
    static ExitStatus Failed(std::exception_ptr error);

    const GameOptions _options;
    const tb::app::EngineOptions _engineOptions;
    tb::app::LoggedErrors _errors;
    std::optional<tb::app::ScriptedInput> _script;
    tb::app::Engine _engine;
    // Before the scene, which records as it is built.
    std::unique_ptr<tb::app::EventRecorder> _recorder;
    Pomrel::Scene::GameScene _scene;
    std::optional<tb::app::ScreenshotSeries> _shots;
    std::optional<tb::app::WindowedRunner> _window;
};

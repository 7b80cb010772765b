// The browser's loop of WindowedRunner: the page's animation frames run the world's frames.
#include <emscripten.h>

#include <stdexcept>

#include "engine/app/WindowedRunner.h"
#include "engine/app/sdl/SdlInput.h"
#include "engine/core/World.h"

namespace tb::app {

// A runner that goes while its loop runs takes the loop with it.
WindowedRunner::~WindowedRunner() {
    if (_ended) emscripten_cancel_main_loop();
}

void WindowedRunner::Run(std::optional<double> maxSeconds, Ended ended) {
    if (_ended) throw std::logic_error("the windowed runner is running already");
    _ended = std::move(ended);
    _end.reset();
    if (maxSeconds) _end = _world.GetTime().UnscaledTime() + *maxSeconds - 1e-9;
    _pacer = {};
    auto animationFrame = [](void* runner) {
        auto& self = *static_cast<WindowedRunner*>(runner);
        std::exception_ptr error;
        try {
            if (self.BrowserFrame()) return;
        } catch (...) {
            error = std::current_exception();
        }
        // The loop ends before `ended` runs, which may end the program.
        emscripten_cancel_main_loop();
        self.End(error);
    };
    emscripten_set_main_loop_arg(animationFrame, this, 0, false);
}

bool WindowedRunner::BrowserFrame() {
    if (Over() || !PumpEvents()) return false;
    std::optional<double> elapsed = _pacer.Tick(emscripten_get_now() / 1000);
    int fps = _world.GetApplication().TargetFrameRate();
    if (fps <= 0) {
        Step(static_cast<float>(elapsed.value_or(1.0 / 60)));  // the first frame's guess
        return !Over();
    }
    float frameSeconds = 1.0f / static_cast<float>(fps);
    int frames = _pacer.WholeFrames(elapsed, frameSeconds);
    for (int i = 0; i < frames && !Over(); ++i) Step(frameSeconds);
    return !Over();
}

}  // namespace tb::app

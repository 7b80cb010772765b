// The browser's loop of WindowedRunner: the page's animation frames run the world's frames.
#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "engine/app/WindowedRunner.h"
#include "engine/core/World.h"

namespace tb::app {
namespace {

// After a stall (a hidden tab, a slow frame) game time falls behind rather than racing to catch up.
constexpr int kMostFramesAtOnce = 4;

}  // namespace

void WindowedRunner::Run(std::optional<double> maxSeconds, Ended ended) {
    _ended = std::move(ended);
    _end.reset();
    if (maxSeconds) _end = _world.GetTime().UnscaledTime() + *maxSeconds - 1e-9;
    _browserClock = {};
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
    double now = emscripten_get_now();
    double elapsed = _browserClock.LastMs < 0 ? 0 : (now - _browserClock.LastMs) / 1000;
    _browserClock.LastMs = now;
    int fps = _world.GetApplication().TargetFrameRate();
    if (fps <= 0) {
        Step(elapsed > 0 ? static_cast<float>(elapsed) : 1.0f / 60.0f);  // the first frame's guess
        return !Over();
    }
    // The first animation frame runs one frame, the later ones the whole frames of the time since the last.
    float frameSeconds = 1.0f / static_cast<float>(fps);
    double pending = _browserClock.PendingSeconds + (elapsed > 0 ? elapsed : frameSeconds);
    int frames = std::min(static_cast<int>(std::floor(pending / frameSeconds + 0.5)), kMostFramesAtOnce);
    _browserClock.PendingSeconds = frames == kMostFramesAtOnce ? 0 : pending - frames * double{frameSeconds};
    for (int i = 0; i < frames && !Over(); ++i) Step(frameSeconds);
    return !Over();
}

}  // namespace tb::app

// The browser's loop of WindowedRunner: the page's animation frames run the world's frames.
#include <emscripten.h>

#include <stdexcept>

#include "engine/app/WindowedRunner.h"
#include "engine/app/sdl/SdlInput.h"
#include "engine/core/World.h"
#include "engine/platform/ContextLoss.h"
#include "engine/platform/PageCanvas.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"

namespace tb::app {
namespace {

// The page learns when the game is on screen (page.js: it installs the game for offline play then).
EM_JS(void, TellPageOfFirstFrame, (), {
    if (Module['onFirstFrame']) Module['onFirstFrame']();
});

}  // namespace

// A runner that goes while its loop runs takes the loop with it.
WindowedRunner::~WindowedRunner() {
    if (!_ended) return;
    emscripten_cancel_main_loop();
    if (auto* render = _world.FindSubsystem<render::RenderSystem>()) render->SetDrawCondition(nullptr);
}

void WindowedRunner::Run(std::optional<double> maxSeconds, Ended ended) {
    if (_ended) throw std::logic_error("the windowed runner is running already");
    _ended = std::move(ended);
    _end.reset();
    if (maxSeconds) _end = _world.GetTime().UnscaledTime() + *maxSeconds - 1e-9;
    _pacer = {};
    // However many world frames an animation frame runs, only its last is drawn: the page shows one.
    if (auto* render = _world.FindSubsystem<render::RenderSystem>()) render->SetDrawCondition([this] { return _drawing; });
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
        if (auto* render = self._world.FindSubsystem<render::RenderSystem>()) render->SetDrawCondition(nullptr);
        self.End(error);
    };
    emscripten_set_main_loop_arg(animationFrame, this, 0, false);
}

bool WindowedRunner::BrowserFrame() {
    FitCanvas();
    if (Over() || !PumpEvents()) return false;
    if (Held()) return true;
    std::optional<double> elapsed = _pacer.Tick(emscripten_get_now() / 1000);
    int fps = _world.GetApplication().TargetFrameRate();
    _resolution.SetTarget(1.0 / (fps > 0 ? fps : 60));
    if (elapsed) _resolution.FrameTook(*elapsed);
    float frameSeconds = fps > 0 ? 1.0f / static_cast<float>(fps) : static_cast<float>(elapsed.value_or(1.0 / 60));
    // With no target one frame of the real time (the first frame's a guess).
    int frames = fps > 0 ? _pacer.WholeFrames(elapsed, frameSeconds) : 1;
    for (int i = 0; i < frames && !Over(); ++i) {
        _drawing = i + 1 == frames;
        Step(frameSeconds);
        // The frame that ends the run stays on the page: it is drawn as it ended, after the destructions
        // at its end, as a capture of it is.
        if (Over()) DrawLast();
    }
    if (_drawing && !_shown) {
        _shown = true;
        TellPageOfFirstFrame();
    }
    _drawing = false;
    return !Over();
}

void WindowedRunner::DrawLast() {
    if (auto* render = _world.FindSubsystem<render::RenderSystem>()) render->RenderFrame();
    _drawing = true;
}

void WindowedRunner::FitCanvas() const {
    if (std::optional<platform::PageCanvas::Layout> layout = platform::PageCanvas::PageLayout())
        platform::PageCanvas::SetBackingSize(_resolution.BackingSize(layout->Points, layout->PixelRatio));
}

// While the page's GPU context is lost or the page is hidden no world frame runs: nothing is drawn, painted
// or saved, and the game time stands. When the context comes back every GPU object is made again (the
// paint from the last measurement) before the next frame; after either, frames start afresh rather than
// catching up.
bool WindowedRunner::Held() {
    bool lost = platform::ContextLoss::Lost();
    if (!lost && _contextLost) {
        if (auto* render = _world.FindSubsystem<render::RenderSystem>()) render->Device().Reset();
    }
    _contextLost = lost;
    bool held = lost || _hidden;
    // Hidden and shown again between two animation frames counts too: the time away is not caught up.
    if (held || _wasHidden) _pacer = {};
    _wasHidden = false;
    return held;
}

}  // namespace tb::app

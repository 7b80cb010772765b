#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "engine/app/AnimationFramePacer.h"
#include "engine/app/DynamicResolution.h"
#include "engine/app/FrameHooks.h"
#include "engine/core/Math.h"

namespace tb {
class World;
}

namespace tb::app {

namespace sdl {
class SdlInput;
}

// Drives a world in real time in its SDL window: before each frame it hands SDL's key, mouse and
// touch events to the world, and frames are paced to Application::TargetFrameRate. On the desktop each
// frame gets the real time since the last one (with no target, frames follow the display's refresh,
// which the window waits for). In a browser, whose main loop cannot block, the frames are the page's
// animation frames: each runs the world frames of exactly 1 / TargetFrameRate that AnimationFramePacer
// finds due, so a run is the same run at any refresh rate; with no target, one frame of the real time.
// Only the last world frame of an animation frame is drawn. A hidden page or a lost GPU context holds the
// game (no world frame runs) until it is back; a context that comes back has every GPU object made again.
class WindowedRunner {
public:
    // Called once when the run is over, with the error that escaped a frame and ended it, if one did.
    using Ended = std::function<void(std::exception_ptr error)>;

    explicit WindowedRunner(World& world);
    WindowedRunner(const WindowedRunner&) = delete;
    WindowedRunner& operator=(const WindowedRunner&) = delete;
    ~WindowedRunner();

    void SetHooks(FrameHooks hooks) { _hooks = std::move(hooks); }
    // In a browser: the canvas keeps the most pixels, however slow the frames (see DynamicResolution).
    void HoldResolution(bool hold) { _resolution.Hold(hold); }
    // Values that win over what the platform tells of the screen (see PlatformScreen).
    void SetScreenOverrides(std::optional<glm::vec4> safeAreaInsets, std::optional<float> dpi) {
        _insetsOverride = safeAreaInsets;
        _dpiOverride = dpi;
    }

    // Frames until the window is closed, the application asks to quit, or `maxSeconds` of unscaled
    // time have passed; then `ended`. On the desktop that is before Run returns. In a browser Run returns
    // at once and `ended` comes from the last animation frame: the world and whatever the hooks use must
    // live until then (a runner destroyed before ends its loop).
    void Run(std::optional<double> maxSeconds, Ended ended);

private:
    using Clock = std::chrono::steady_clock;
    // False once the window has been asked to close.
    bool PumpEvents();
    // One world frame of `seconds`, between the hooks.
    void Step(float seconds);
    // The application asked to quit, or the time is up.
    bool Over() const;
    void End(std::exception_ptr error);
    void Pace(Clock::time_point frameStart) const;
    // A browser's animation frame; false once the run is over.
    bool BrowserFrame();
    // In a browser: whether the game is held (a lost GPU context, a hidden page); a context that came back
    // is restored first.
    bool Held();
    // In a browser: the canvas's backing store at the size the dynamic resolution gives.
    void FitCanvas() const;
    // In a browser: draws the frame that ended the run once it has ended.
    void DrawLast();

    World& _world;
    std::unique_ptr<sdl::SdlInput> _input;
    FrameHooks _hooks;
    std::optional<double> _end;
    Ended _ended;
    // A browser's; nothing on the desktop.
    AnimationFramePacer _pacer;
    std::optional<glm::vec4> _insetsOverride;
    std::optional<float> _dpiOverride;
    DynamicResolution _resolution{1.0 / 60};
    bool _drawing = false;      // the world frame running now is drawn
    bool _hidden = false;       // the window (the page) is hidden
    bool _wasHidden = false;    // it was since the last animation frame
    bool _contextLost = false;  // the page's GPU context was lost at the last look
    bool _shown = false;        // a frame has been drawn
};

}  // namespace tb::app

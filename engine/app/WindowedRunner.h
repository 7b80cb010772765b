#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "engine/app/FrameHooks.h"

namespace tb {
class World;
}

namespace tb::app {

namespace sdl {
class SdlInput;
}

// Drives a world in real time in its SDL window: before each frame it hands SDL's key, mouse and
// touch events to the world, each frame gets the real time since the last one, and frames are paced to
// Application::TargetFrameRate (with none, to the display's refresh, which the window waits for).
class WindowedRunner {
public:
    explicit WindowedRunner(World& world);
    WindowedRunner(const WindowedRunner&) = delete;
    WindowedRunner& operator=(const WindowedRunner&) = delete;
    ~WindowedRunner();

    void SetHooks(FrameHooks hooks) { _hooks = std::move(hooks); }

    // Frames until the window is closed, the application asks to quit, or `maxSeconds` of unscaled
    // time have passed. True when it ended by a close or a quit.
    bool Run(std::optional<double> maxSeconds = std::nullopt);

private:
    using Clock = std::chrono::steady_clock;

    // False once the window has been asked to close.
    bool PumpEvents();
    void Pace(Clock::time_point frameStart) const;

    World& _world;
    std::unique_ptr<sdl::SdlInput> _input;
    FrameHooks _hooks;
};

}  // namespace tb::app

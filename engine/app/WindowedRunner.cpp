#include "engine/app/WindowedRunner.h"

#include <SDL.h>

#include <algorithm>
#include <thread>

#include "engine/app/sdl/SdlInput.h"
#include "engine/core/World.h"

namespace tb::app {

WindowedRunner::WindowedRunner(World& world) : _world(world), _input(std::make_unique<sdl::SdlInput>(world)) {}

WindowedRunner::~WindowedRunner() = default;

bool WindowedRunner::Run(std::optional<double> maxSeconds) {
    double end = maxSeconds ? _world.GetTime().UnscaledTime() + *maxSeconds - 1e-9 : 0;
    Clock::time_point last = Clock::now();
    float frameSeconds = 1.0f / 60.0f;  // the first frame's guess
    while (!_world.GetApplication().QuitRequested()) {
        if (maxSeconds && _world.GetTime().UnscaledTime() >= end) return false;
        Clock::time_point start = Clock::now();
        if (!PumpEvents()) return true;
        if (_hooks.BeforeFrame) _hooks.BeforeFrame(_world.GetTime().UnscaledTime() + frameSeconds);
        _world.Frame(frameSeconds);
        if (_hooks.AfterFrame) _hooks.AfterFrame();
        Pace(start);
        Clock::time_point now = Clock::now();
        frameSeconds = std::max(1e-4f, std::chrono::duration<float>(now - last).count());
        last = now;
    }
    return true;
}

bool WindowedRunner::PumpEvents() {
    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) {
        glm::ivec2 size, pixels;
        SDL_GetWindowSize(window, &size.x, &size.y);
        SDL_GL_GetDrawableSize(window, &pixels.x, &pixels.y);
        _input->SetSizes(size, pixels);
    }
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) open = false;
        _input->Handle(event);
    }
    return open;
}

void WindowedRunner::Pace(Clock::time_point frameStart) const {
    int fps = _world.GetApplication().TargetFrameRate();
    if (fps <= 0) return;
    std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(1.0 / fps)));
}

}  // namespace tb::app

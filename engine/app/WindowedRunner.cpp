#include "engine/app/WindowedRunner.h"

#include <SDL.h>

#include "engine/app/sdl/PlatformScreen.h"
#include "engine/app/sdl/SdlInput.h"
#include "engine/platform/PageCanvas.h"
#include "engine/core/World.h"

namespace tb::app {

WindowedRunner::WindowedRunner(World& world) : _world(world), _input(std::make_unique<sdl::SdlInput>(world)) {}

bool WindowedRunner::PumpEvents() {
    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) {
        glm::ivec2 size, pixels;
        SDL_GetWindowSize(window, &size.x, &size.y);
        SDL_GL_GetDrawableSize(window, &pixels.x, &pixels.y);
        // A page's canvas is sized by the engine (see DynamicResolution), not as SDL thinks.
        pixels = platform::PageCanvas::BackingSize().value_or(pixels);
        _input->SetSizes(size, pixels);
        // Read each frame: a phone turned or a window moved to another display changes them.
        Screen& screen = _world.GetScreen();
        screen.SetSafeAreaInsets(_insetsOverride.value_or(PlatformScreen::SafeAreaInsets(window, size, pixels)));
        screen.SetDpi(_dpiOverride.value_or(PlatformScreen::Dpi(window, size, pixels)));
    }
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) open = false;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_HIDDEN) _hidden = _wasHidden = true;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SHOWN) _hidden = false;
        _input->Handle(event);
    }
    return open;
}

void WindowedRunner::Step(float seconds) {
    if (_hooks.BeforeFrame) _hooks.BeforeFrame(_world.GetTime().UnscaledTime() + seconds);
    _world.Frame(seconds);
    if (_hooks.AfterFrame) _hooks.AfterFrame();
}

bool WindowedRunner::Over() const {
    return _world.GetApplication().QuitRequested() || (_end && _world.GetTime().UnscaledTime() >= *_end);
}

// `_ended` may end whatever owns the runner: nothing of the runner is touched after it.
void WindowedRunner::End(std::exception_ptr error) {
    // Moving the callback into a local keeps it alive during the call even if the runner is
    // destroyed by it.
    Ended ended = std::move(_ended);
    _ended = nullptr;
    ended(error);
}

}  // namespace tb::app

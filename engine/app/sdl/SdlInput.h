#pragma once

#include <SDL.h>

#include <optional>

#include "engine/core/Math.h"

namespace tb {
class World;
}

namespace tb::app::sdl {

// Turns SDL's input events into the world's key and pointer events. The mouse's left button is the
// primary pointer, and so is the first finger on a touch screen while it stays down; the events SDL
// synthesises from one for the other are ignored, so nothing arrives twice. Positions go from SDL's
// window coordinates (origin top-left, in window units) to frame pixels with the origin bottom-left.
class SdlInput {
public:
    explicit SdlInput(World& world) : _world(world) {}

    // The window's size in SDL's window units and the frame's in pixels (they differ on high-density
    // screens).
    void SetSizes(glm::ivec2 window, glm::ivec2 pixels);
    void Handle(const SDL_Event& event);

    glm::vec2 WindowToFrame(glm::vec2 windowPoint) const;

private:
    void HandleKey(const SDL_KeyboardEvent& key);
    void HandleButton(const SDL_MouseButtonEvent& button);
    void HandleFinger(const SDL_TouchFingerEvent& finger);

    World& _world;
    glm::vec2 _window{1};
    glm::vec2 _pixels{1};
    std::optional<SDL_FingerID> _finger;
};

}  // namespace tb::app::sdl

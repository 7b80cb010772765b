/*
 * Sorts SDL events by type and passes them to the world's keyboard or pointer. Mouse and finger
 * positions are first turned into frame pixels, using the two sizes that SetSizes stores, so those
 * must be current before events are handled. The one other state is the id of the finger that acts
 * as the pointer, kept from its touch to its lift.
 */
#include "engine/app/sdl/SdlInput.h"

#include "engine/app/sdl/SdlKeyMap.h"
#include "engine/core/World.h"

namespace tb::app::sdl {

void SdlInput::SetSizes(glm::ivec2 window, glm::ivec2 pixels) {
    // An empty size is ignored and the last good one stays, which also keeps WindowToFrame from
    // dividing by zero.
    if (window.x > 0 && window.y > 0) _window = window;
    if (pixels.x > 0 && pixels.y > 0) _pixels = pixels;
}

glm::vec2 SdlInput::WindowToFrame(glm::vec2 windowPoint) const {
    // With a window of 800x600 and a frame of 1600x1200, the point (100, 50) scales to (200, 100)
    // and flips to (200, 1100).
    glm::vec2 scaled = windowPoint * _pixels / _window;
    return {scaled.x, _pixels.y - scaled.y};
}

void SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event.key);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            HandleButton(event.button);
            return;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                _world.GetPointer().MoveTo(WindowToFrame({event.motion.x, event.motion.y}));
            }
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            HandleFinger(event.tfinger);
            return;
        default:
            return;
    }
}

void SdlInput::HandleKey(const SDL_KeyboardEvent& key) {
    // A held key makes SDL repeat its key-down; dropping the repeats leaves one Press per stroke.
    if (key.repeat) return;
    std::optional<Key> mapped = SdlKeyMap::FromScancode(key.keysym.scancode);
    if (!mapped) return;
    if (key.type == SDL_KEYDOWN) _world.GetKeyboard().Press(*mapped);
    else _world.GetKeyboard().Release(*mapped);
}

void SdlInput::HandleButton(const SDL_MouseButtonEvent& button) {
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return;
    glm::vec2 at = WindowToFrame({button.x, button.y});
    if (button.type == SDL_MOUSEBUTTONDOWN) _world.GetPointer().Press(at);
    else _world.GetPointer().Release(at);
}

void SdlInput::HandleFinger(const SDL_TouchFingerEvent& finger) {
    if (finger.touchId == SDL_MOUSE_TOUCHID) return;
    if (finger.type == SDL_FINGERDOWN && !_finger) _finger = finger.fingerId;
    // An empty _finger differs from every id, so this also drops events that come while no finger
    // is tracked. A second finger stays ignored even after the first lifts, until it touches down
    // again.
    if (_finger != finger.fingerId) return;
    // Fingers come in fractions of the window.
    glm::vec2 at(finger.x * _pixels.x, (1 - finger.y) * _pixels.y);
    Pointer& pointer = _world.GetPointer();
    if (finger.type == SDL_FINGERDOWN) {
        pointer.Press(at);
    } else if (finger.type == SDL_FINGERMOTION) {
        pointer.MoveTo(at);
    } else {
        pointer.Release(at);
        _finger.reset();
    }
}

}  // namespace tb::app::sdl

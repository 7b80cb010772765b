#pragma once

#include <SDL.h>

#include <optional>

#include "engine/core/Keyboard.h"

namespace tb::app::sdl {

// SDL's keys as the engine's. Keys go by scancode, the key's place on the keyboard, as the input
// description's bindings mean them: W, A, S, D steer on every keyboard layout. A phone's back button
// arrives as AC_BACK and is Key::Back.
class SdlKeyMap {
public:
    static std::optional<Key> FromScancode(SDL_Scancode scancode);
};

}  // namespace tb::app::sdl

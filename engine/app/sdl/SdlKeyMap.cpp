/*
 * Translates an SDL scancode in three tries: arithmetic for the letters and for the digits 1 to 9,
 * a direct test for 0, then a search of a small table. A scancode that none of them knows gives an
 * empty result, and SdlInput drops such a key.
 */
#include "engine/app/sdl/SdlKeyMap.h"

namespace tb::app::sdl {
namespace {

struct Pair {
    SDL_Scancode Scancode;
    Key Engine;
};

// Several scancodes may share one engine key, as Return and the keypad's Enter do.
constexpr Pair kOthers[] = {
    {SDL_SCANCODE_ESCAPE, Key::Escape},     {SDL_SCANCODE_AC_BACK, Key::Back},
    {SDL_SCANCODE_SPACE, Key::Space},       {SDL_SCANCODE_RETURN, Key::Enter},
    {SDL_SCANCODE_KP_ENTER, Key::Enter},    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace}, {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_RSHIFT, Key::RightShift}, {SDL_SCANCODE_LCTRL, Key::LeftCtrl},
    {SDL_SCANCODE_RCTRL, Key::RightCtrl},   {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},         {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
};

}  // namespace

std::optional<Key> SdlKeyMap::FromScancode(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        // Needs Key::A to Key::Z to be consecutive, as SDL's letters are: D is 3 past A, so it
        // gives Key::A + 3. Digit1 to Digit9 below need the same.
        return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
    }
    // SDL orders the digit row 1..9, 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (scancode - SDL_SCANCODE_1));
    }
    if (scancode == SDL_SCANCODE_0) return Key::Digit0;
    for (const Pair& pair : kOthers) {
        if (pair.Scancode == scancode) return pair.Engine;
    }
    return std::nullopt;
}

}  // namespace tb::app::sdl

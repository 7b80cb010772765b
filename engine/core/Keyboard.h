#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace tb {

enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Escape, Back, Space, Enter, Tab, Backspace, LeftShift, RightShift, LeftCtrl, RightCtrl,
    Up, Down, Left, Right,
    Count
};

// "a".."z", "0".."9", "escape", "back", "space", "enter", "up", ... as the input description spells them.
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

// Key states as of the current frame. Presses and releases arrive between frames and take effect at the
// next BeginFrame, so "went down this frame" holds for exactly one frame.
class Keyboard {
public:
    void Press(Key key) { _events.push_back({key, true}); }
    void Release(Key key) { _events.push_back({key, false}); }
    void BeginFrame();

    bool GetKey(Key key) const { return _held[Index(key)]; }
    bool GetKeyDown(Key key) const { return _down[Index(key)]; }
    bool GetKeyUp(Key key) const { return _up[Index(key)]; }

private:
    struct Event {
        Key Which;
        bool Pressed;
    };
    static size_t Index(Key key) { return static_cast<size_t>(key); }

    static constexpr size_t kCount = static_cast<size_t>(Key::Count);
    std::array<bool, kCount> _held{};
    std::array<bool, kCount> _down{};
    std::array<bool, kCount> _up{};
    std::vector<Event> _events;
};

}  // namespace tb

/*
 * Queues become flags here: once a frame the stored key events are replayed into held, down and up
 * states. A name table indexed by enum value serves both text lookups.
 */
#include "engine/core/Keyboard.h"

namespace tb {
namespace {

// Entries must follow the order of Key, since an index here is cast to the enum; the assertion
// below checks only the count.
constexpr std::string_view kNames[] = {
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t",
    "u", "v", "w", "x", "y", "z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "escape", "back", "space", "enter", "tab", "backspace", "leftShift", "rightShift", "leftCtrl",
    "rightCtrl", "upArrow", "downArrow", "leftArrow", "rightArrow",
};
static_assert(std::size(kNames) == static_cast<size_t>(Key::Count));

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
    for (size_t i = 0; i < std::size(kNames); ++i) {
        if (kNames[i] == name) return static_cast<Key>(i);
    }
    return std::nullopt;
}

std::string_view KeyName(Key key) { return kNames[static_cast<size_t>(key)]; }

void Keyboard::BeginFrame() {
    _down.fill(false);
    _up.fill(false);
    for (const Event& e : _events) {
        size_t i = Index(e.Which);
        // A repeated press of a held key raises no flag. A press and release in one batch raise
        // both flags and leave the key up.
        if (e.Pressed && !_held[i]) _down[i] = true;
        if (!e.Pressed && _held[i]) _up[i] = true;
        _held[i] = e.Pressed;
    }
    _events.clear();
}

}  // namespace tb

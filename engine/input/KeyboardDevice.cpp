/*
 * Builds one control per key and finds them by key name or by the usage "Back".
 */
#include "engine/input/KeyboardDevice.h"

namespace tb::input {

KeyboardDevice::KeyboardDevice(const Keyboard& keyboard) {
    _keys.reserve(static_cast<size_t>(Key::Count));
    // Filling in enum order puts each key at its own index, which both lookups rely on.
    for (size_t i = 0; i < static_cast<size_t>(Key::Count); ++i)
        _keys.emplace_back(keyboard, static_cast<Key>(i));
}

InputControl* KeyboardDevice::FindControl(std::string_view name) {
    std::optional<Key> key = KeyFromName(name);
    return key ? &_keys[static_cast<size_t>(*key)] : nullptr;
}

InputControl* KeyboardDevice::FindControlByUsage(std::string_view usage) {
    return usage == "Back" ? &_keys[static_cast<size_t>(Key::Back)] : nullptr;
}

}  // namespace tb::input

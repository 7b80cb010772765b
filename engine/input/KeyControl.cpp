/*
 * Reads one key's state from the keyboard on demand, storing no copy.
 */
#include "engine/input/KeyControl.h"

namespace tb::input {

glm::vec2 KeyControl::ReadValue() const { return {_keyboard.GetKey(_key) ? 1.0f : 0.0f, 0.0f}; }

bool KeyControl::WasPressedThisFrame() const { return _keyboard.GetKeyDown(_key); }

}  // namespace tb::input

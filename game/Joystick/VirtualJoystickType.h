#pragma once

#include <cstdint>

// Fixed stays where the layout puts it; floating jumps under the finger at every press.
enum class VirtualJoystickType : int32_t { Fixed = 0, Floating = 1 };

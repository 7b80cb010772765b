#pragma once

#include <cstdint>

namespace Pomrel::UI {

// The settings' switches; scene data stores these values.
enum class ToggleType : int32_t { Sound = 0, Music = 1, Vibrations = 2 };

}  // namespace Pomrel::UI

#pragma once

#include <cstdint>

namespace Pomrel::UI::Popups {

// The game's windows; scene data stores these values.
enum class PopupType : int32_t { Win = 0, Settings = 1, Goal = 2, Gallery = 3 };

// The type's name as the event log writes it; a value outside the enumeration is an out_of_range error.
const char* PopupTypeName(PopupType type);

}  // namespace Pomrel::UI::Popups

#pragma once

#include <cstdint>

namespace Ferrule {

// The category a DebugUtilsLogger message is filed and coloured under.
enum class DebugMessageType : int32_t {
    GameEvent = 0,
    Performance = 1,
    Analytics = 2,
};

}  // namespace Ferrule

#pragma once

#include <cstdint>

namespace Ferrule {

// The engine log level a DebugUtilsLogger message is written at.
enum class DebugMessageLevel : int32_t {
    Info = 0,
    Warning = 1,
    Error = 2,
};

}  // namespace Ferrule

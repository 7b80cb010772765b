#pragma once

#include <string_view>

#include "Ferrule/DebugMessageLevel.h"
#include "Ferrule/DebugMessageType.h"

namespace Ferrule {

// The game's own log messages: a colour tag and the upper-case category, then the message, in the
// engine console's rich-text markup, e.g. "<color=yellow>GAMEEVENT: </color>Load progress".
class DebugUtilsLogger {
public:
    // Throws std::out_of_range naming "debugMessageType" or "debugMessageLevel" for a value outside
    // its enumeration; nothing is written then.
    static void Log(std::string_view message, DebugMessageType debugMessageType,
                    DebugMessageLevel debugMessageLevel);
};

}  // namespace Ferrule

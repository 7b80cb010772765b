/*
 * Builds one rich-text line from a category and a message, then writes it to the engine log at the
 * mapped level. Two switch helpers translate the game's enumerations into the tag, name and level
 * that Log needs.
 */
#include "Ferrule/DebugUtilsLogger.h"

#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace Ferrule {
namespace {

// Both views point at string literals, which last for the whole program, so the struct can be
// returned by value.
struct TypeStyle {
    std::string_view OpeningTag;
    std::string_view UpperName;
};

TypeStyle StyleOf(DebugMessageType type) {
    switch (type) {
        case DebugMessageType::GameEvent:
            return {"<color=yellow>", "GAMEEVENT"};
        case DebugMessageType::Performance:
            return {"<color=purple>", "PERFORMANCE"};
        case DebugMessageType::Analytics:
            return {"<color=blue>", "ANALYTICS"};
    }
    // Reached only by a number cast to the enumeration: 7 gives "debugMessageType is out of range:
    // 7".
    throw std::out_of_range("debugMessageType is out of range: " +
                            std::to_string(static_cast<int32_t>(type)));
}

tb::LogLevel LevelOf(DebugMessageLevel level) {
    switch (level) {
        case DebugMessageLevel::Info:
            return tb::LogLevel::Info;
        case DebugMessageLevel::Warning:
            return tb::LogLevel::Warning;
        case DebugMessageLevel::Error:
            return tb::LogLevel::Error;
    }
    throw std::out_of_range("debugMessageLevel is out of range: " +
                            std::to_string(static_cast<int32_t>(level)));
}

}  // namespace

void DebugUtilsLogger::Log(std::string_view message, DebugMessageType debugMessageType,
                           DebugMessageLevel debugMessageLevel) {
    // Both values are checked before anything is written.
    TypeStyle style = StyleOf(debugMessageType);
    tb::LogLevel level = LevelOf(debugMessageLevel);
    std::string text;
    // The 10 is the length of ": </color>"; a GameEvent saying "Load progress" reserves 14 + 9 +
    // 10 + 13 = 46 characters.
    text.reserve(style.OpeningTag.size() + style.UpperName.size() + 10 + message.size());
    text.append(style.OpeningTag).append(style.UpperName).append(": </color>").append(message);
    tb::Log::Write(level, text);
}

}  // namespace Ferrule

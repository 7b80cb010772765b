#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tb {

enum class LogLevel { Info, Warning, Error };

// The engine's log. Every line goes to each sink; the console sink is on by default and can be muted
// (tests capture lines through their own sink).
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static void SetConsoleEnabled(bool enabled);

    static std::string_view LevelName(LogLevel level);
};

}  // namespace tb

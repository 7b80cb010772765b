/*
 * Formats each log line for the console and then passes it to the registered sinks, all from one
 * process-wide state.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace tb {
namespace {

struct SinkEntry {
    int Id;
    Log::Sink Fn;
};

struct LogState {
    std::vector<SinkEntry> Sinks;
    int NextId = 1;
    bool Console = true;
};

// Built on first use, so logging also works from the initialisers of other static objects.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& state = State();
    if (state.Console) {
        std::FILE* out = level == LogLevel::Info ? stdout : stderr;
        // The text view need not end in a null, so its length is passed; the level names are
        // literals and do.
        std::fprintf(out, "[%s] %.*s\n", LevelName(level).data(), static_cast<int>(text.size()), text.data());
    }
    // A sink may add or remove sinks while it runs; walk a copy.
    auto sinks = state.Sinks;
    // Because of the copy, a sink removed during this loop still gets the current line, and one
    // added starts with the next.
    for (auto& entry : sinks) entry.Fn(level, text);
}

int Log::AddSink(Sink sink) {
    auto& state = State();
    state.Sinks.push_back({state.NextId, std::move(sink)});
    // Ids only count up, so removing a sink does not free its id for another.
    return state.NextId++;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().Sinks;
    std::erase_if(sinks, [id](const SinkEntry& e) { return e.Id == id; });
}

void Log::SetConsoleEnabled(bool enabled) { State().Console = enabled; }

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "Info";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
    }
    return "Info";
}

}  // namespace tb

/*
 * Listens to the log through a sink, counting error lines and keeping the first one's text, until
 * destruction removes the sink.
 */
#include "engine/app/LoggedErrors.h"

#include "engine/core/Log.h"

namespace tb::app {

LoggedErrors::LoggedErrors() {
    _sink = Log::AddSink([this](LogLevel level, std::string_view text) {
        if (level != LogLevel::Error) return;
        if (_count++ == 0) _first = text;
    });
}

LoggedErrors::~LoggedErrors() { Log::RemoveSink(_sink); }

}  // namespace tb::app

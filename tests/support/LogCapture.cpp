/*
 * Registers a log sink for its lifetime and keeps a copy of each line with its level, in order of
 * arrival, for tests to query; the console is silent until it is destroyed.
 */
#include "tests/support/LogCapture.h"

namespace tb::test {

LogCapture::LogCapture() {
    Log::SetConsoleEnabled(false);
    _sink = Log::AddSink([this](LogLevel level, std::string_view text) { _lines.push_back({level, std::string(text)}); });
}

LogCapture::~LogCapture() {
    // The sink refers to this object, so it must be removed before the lines go.
    Log::RemoveSink(_sink);
    Log::SetConsoleEnabled(true);
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> out;
    for (const auto& l : _lines) out.push_back(l.Text);
    return out;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& l : _lines) {
        if (l.Level == level) out.push_back(l.Text);
    }
    return out;
}

bool LogCapture::Contains(const std::string& fragment) const {
    for (const auto& l : _lines) {
        if (l.Text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace tb::test

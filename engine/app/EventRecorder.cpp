/*
 * Streams a world's events to a file as JSON lines. A listener on the event log formats and writes
 * each event it is given. Log lines take a detour: the log sink records them as events of kind
 * "log", and they reach the file through that same listener. Both callbacks hold a pointer to the
 * recorder, so the destructor must unregister them, and the world must outlive the recorder.
 */
#include "engine/app/EventRecorder.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace tb::app {
namespace {

// Game values are mostly 32-bit floats widened to double; written at double precision they would carry
// digits the game never had (9.872039794921875 for 9.87204f). A double that is exactly a float is written
// as that float's shortest decimal.
double AsWritten(double value) {
    auto narrow = static_cast<float>(value);
    // A double that is no exact float, such as 0.1, already has its own short decimal and passes
    // unchanged, as do infinities and NaN.
    if (!std::isfinite(value) || static_cast<double>(narrow) != value) return value;
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, narrow).ptr;
    double shortest = value;
    // Reading the float's shortest text back as a double gives the double nearest to that text:
    // 9.87204f becomes "9.87204" and then 9.87204, which the JSON writer prints just as short.
    std::from_chars(text, end, shortest);
    return shortest;
}

nlohmann::ordered_json ToJson(const EventValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, double>) {
                return AsWritten(v);
            } else {
                return v;
            }
        },
        value);
}

}  // namespace

EventRecorder::EventRecorder(World& world, const std::string& path) : _world(world) {
    _file = std::fopen(path.c_str(), "w");
    if (!_file) throw std::runtime_error("cannot write the event log '" + path + "': " + std::strerror(errno));
    _listener = world.GetEvents().AddListener([this](const Event& e) { Write(e); });
    _logSink = Log::AddSink([this](LogLevel level, std::string_view text) {
        _world.GetEvents().Record("log", Log::LevelName(level), {{"text", std::string(text)}});
    });
}

EventRecorder::~EventRecorder() {
    // The sources go before the file: first the sink that feeds the event log, then the listener
    // that writes, so no callback can reach a closed file.
    Log::RemoveSink(_logSink);
    _world.GetEvents().RemoveListener(_listener);
    std::fclose(_file);
}

std::string EventRecorder::ToJsonLine(const Event& event) {
    nlohmann::ordered_json line;
    // Times keep four decimals: 12.345678 is scaled to 123456.78, rounded to 123457 and written as
    // 12.3457.
    line["t"] = std::round(event.T * 1e4) / 1e4;
    line["frame"] = event.Frame;
    line["kind"] = event.Kind;
    line["name"] = event.Name;
    if (!event.Fields.empty()) {
        nlohmann::ordered_json fields = nlohmann::ordered_json::object();
        for (const auto& f : event.Fields) fields[f.Key] = ToJson(f.Value);
        line["fields"] = std::move(fields);
    }
    // Text that is not valid UTF-8 gets replacement characters; the default handler would throw in
    // the middle of an event. The indent of -1 keeps the object on one line.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void EventRecorder::Write(const Event& event) {
    std::string line = ToJsonLine(event);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), _file);
    // Flushing after each line hands it to the system at once, so a crash of the process does not
    // lose the lines before it.
    std::fflush(_file);
}

}  // namespace tb::app

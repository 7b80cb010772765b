#pragma once

#include <cstdio>
#include <string>

#include "engine/core/EventLog.h"

namespace tb {
class World;
}

namespace tb::app {

// Writes every event of a world's event log, and every log line, to a file as one JSON object a line:
// {"t": 12.34, "frame": 740, "kind": "signal", "name": "ScoreChanged", "fields": {"Points": 10}}.
class EventRecorder {
public:
    // Throws std::runtime_error naming the file when it cannot be opened for writing.
    EventRecorder(World& world, const std::string& path);
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;
    ~EventRecorder();

    static std::string ToJsonLine(const Event& event);

private:
    void Write(const Event& event);

    World& _world;
    std::FILE* _file = nullptr;
    int _listener = 0;
    int _logSink = 0;
};

}  // namespace tb::app

#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/core/EventLog.h"

namespace tb::services {

// A local queue of analytics events waiting to be sent: one JSON object a line, appended to a file
// of the data folder. This version sends nothing; the queue only grows.
class AnalyticsQueue {
public:
    explicit AnalyticsQueue(std::filesystem::path file) : _file(std::move(file)) {}

    // Appends {"time": <UTC>, "event": <event>, ...fields}. A queue that cannot be written, or that is
    // not a plain file, warns once and drops its events.
    void Append(std::string_view event, const EventFields& fields);
    // The lines already in the queue file; 0 when there is none or it cannot be read (which warns as an
    // unwritable queue does).
    uint64_t CountLines();

private:
    void WarnOnce(const std::string& problem);

    std::filesystem::path _file;
    bool _warnedUnwritable = false;
};

}  // namespace tb::services

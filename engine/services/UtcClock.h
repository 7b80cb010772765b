#pragma once

#include <string>

namespace tb::services {

// Wall-clock time stamps in UTC, for records that leave the game (queues, kept-aside files).
class UtcClock {
public:
    // "2024-05-17T09:30:00.250Z"
    static std::string Iso8601Now();
    // "20240517-093000", safe in file names.
    static std::string FileStampNow();
};

}  // namespace tb::services

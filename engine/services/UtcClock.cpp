/*
 * Formats the system clock's time as UTC text, from one shared snapshot of calendar fields and
 * milliseconds.
 */
#include "engine/services/UtcClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace tb::services {
namespace {

struct Now {
    std::tm Calendar{};
    int Milliseconds = 0;
};

Now TakeNow() {
    using namespace std::chrono;
    // Both parts come from this one reading, so they describe the same moment: 1715938200250 ms
    // since the epoch gives 09:30:00 and 250.
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    Now result;
    gmtime_r(&seconds, &result.Calendar);
    result.Milliseconds =
        static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return result;
}

}  // namespace

std::string UtcClock::Iso8601Now() {
    Now now = TakeNow();
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &now.Calendar);
    char withMillis[40];
    // Padding to three digits keeps 7 ms as ".007" rather than ".7".
    std::snprintf(withMillis, sizeof withMillis, "%s.%03dZ", text, now.Milliseconds);
    return withMillis;
}

// Whole seconds only: two calls within one second give the same stamp, so callers needing unique
// names must add to it.
std::string UtcClock::FileStampNow() {
    Now now = TakeNow();
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &now.Calendar);
    return text;
}

}  // namespace tb::services

/*
 * Sends each design event to two places, the queue file and then the in-memory call to the event
 * log.
 */
#include "engine/services/GameAnalyticsKit.h"

#include <string>

#include "engine/core/EventLog.h"

namespace tb::services {

GameAnalyticsKit::GameAnalyticsKit(EventLog& events, const std::filesystem::path& dataFolder)
    : _events(events), _queue(dataFolder / QueueFileName) {}

void GameAnalyticsKit::DesignEvent(std::string_view eventName, float value) {
    EventFields fields{{"name", std::string(eventName)}, {"value", static_cast<double>(value)}};
    _queue.Append("DesignEvent", fields);
    // Moved only here, since the queue needs the fields first.
    _events.Record("analytics", "DesignEvent", std::move(fields));
}

}  // namespace tb::services

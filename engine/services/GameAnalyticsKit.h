#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/Subsystem.h"
#include "engine/services/AnalyticsQueue.h"

namespace tb {
class EventLog;
}

namespace tb::services {

// The game-analytics service kit: design events with a name and a value. Each is queued in
// "game-analytics.jsonl" of the data folder and recorded in the event log as kind "analytics", name
// "DesignEvent", fields "name" and "value".
class GameAnalyticsKit : public Subsystem {
public:
    static constexpr std::string_view QueueFileName = "game-analytics.jsonl";

    GameAnalyticsKit(EventLog& events, const std::filesystem::path& dataFolder);

    void DesignEvent(std::string_view eventName, float value);

private:
    EventLog& _events;
    AnalyticsQueue _queue;
};

}  // namespace tb::services

#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/core/EventLog.h"
#include "engine/core/Subsystem.h"
#include "engine/services/AnalyticsQueue.h"

namespace tb::services {

// The publisher's services kit, as far as analytics goes: gameplay started, level started, level
// completed. Each report is queued in "publisher-analytics.jsonl" of the data folder, recorded in the
// event log as kind "analytics" (GameplayStarted, LevelStarted with "level", LevelCompleted), and
// answered with an event identifier. Identifiers go on from the number of lines already in the queue, so
// none repeats within the queue file, across runs too.
class PublisherKit : public Subsystem {
public:
    static constexpr std::string_view QueueFileName = "publisher-analytics.jsonl";

    PublisherKit(EventLog& events, const std::filesystem::path& dataFolder);

    uint64_t GameplayStarted();
    uint64_t LevelStarted(int level);
    uint64_t LevelCompleted();

private:
    uint64_t Report(std::string_view event, EventFields fields);

    EventLog& _events;
    AnalyticsQueue _queue;
    uint64_t _lastId = 0;
};

}  // namespace tb::services

#include "engine/services/PublisherKit.h"

namespace tb::services {

// A line's identifier is never above its line number, so numbering on from the line count repeats none,
// even of a queue written by runs that each counted from 1.
PublisherKit::PublisherKit(EventLog& events, const std::filesystem::path& dataFolder)
    : _events(events), _queue(dataFolder / QueueFileName), _lastId(_queue.CountLines()) {}

uint64_t PublisherKit::GameplayStarted() { return Report("GameplayStarted", {}); }

uint64_t PublisherKit::LevelStarted(int level) { return Report("LevelStarted", {{"level", int64_t{level}}}); }

uint64_t PublisherKit::LevelCompleted() { return Report("LevelCompleted", {}); }

uint64_t PublisherKit::Report(std::string_view event, EventFields fields) {
    uint64_t id = ++_lastId;
    EventFields queued = fields;
    queued.push_back({"id", static_cast<int64_t>(id)});
    _queue.Append(event, queued);
    _events.Record("analytics", event, std::move(fields));
    return id;
}

}  // namespace tb::services

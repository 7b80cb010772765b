/*
 * Copies each event that an event log hands to its listeners, so a test can look afterwards at
 * what was recorded and in what order.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/EventLog.h"

namespace tb::test {

// Keeps every event of an event log while it lives.
class EventCapture {
public:
    explicit EventCapture(EventLog& log) : _log(log) {
        // The listener holds this object's address, so the object must not be copied and must be
        // destroyed before the log.
        _listener = _log.AddListener([this](const Event& e) { _events.push_back(e); });
    }
    EventCapture(const EventCapture&) = delete;
    EventCapture& operator=(const EventCapture&) = delete;
    ~EventCapture() { _log.RemoveListener(_listener); }

    const std::vector<Event>& Events() const { return _events; }

    // The events of one kind, as "Name" strings.
    std::vector<std::string> Names(const std::string& kind) const {
        std::vector<std::string> names;
        for (const auto& e : _events) {
            if (e.Kind == kind) names.push_back(e.Name);
        }
        return names;
    }

    // Gives the first field with the key, or null if there is none; the pointer lives no longer
    // than the event.
    static const EventValue* Field(const Event& event, const std::string& key) {
        for (const auto& f : event.Fields) {
            if (f.Key == key) return &f.Value;
        }
        return nullptr;
    }

private:
    EventLog& _log;
    std::vector<Event> _events;
    int _listener = 0;
};

}  // namespace tb::test

/*
 * Stamps a reported event with the clock's time and frame and hands it to the listeners in the
 * order they were added.
 */
#include "engine/core/EventLog.h"

#include "engine/core/Time.h"

namespace tb {

void EventLog::Record(std::string_view kind, std::string_view name, EventFields fields) {
    if (_listeners.empty()) return;
    Event event{_time.GameTime(), _time.FrameCount(), std::string(kind), std::string(name), std::move(fields)};
    // The copy lets a listener add or remove listeners while the loop runs.
    auto listeners = _listeners;
    for (auto& entry : listeners) entry.Fn(event);
}

int EventLog::AddListener(Listener listener) {
    _listeners.push_back({_nextId, std::move(listener)});
    return _nextId++;
}

void EventLog::RemoveListener(int id) {
    std::erase_if(_listeners, [id](const Entry& e) { return e.Id == id; });
}

}  // namespace tb

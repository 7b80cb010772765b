#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tb {

class Time;

using EventValue = std::variant<std::nullptr_t, bool, int64_t, double, std::string>;

struct EventField {
    std::string Key;
    EventValue Value;
};
using EventFields = std::vector<EventField>;

// One thing that happened, stamped with game time and frame number.
struct Event {
    double T = 0;
    int Frame = 0;
    std::string Kind;
    std::string Name;
    EventFields Fields;
};

// Where subsystems report what happened (lifecycle calls, signals, popups, saves, analytics, haptics, log
// lines). Listeners, such as the JSON-lines recorder or a test, receive every event.
class EventLog {
public:
    using Listener = std::function<void(const Event&)>;

    explicit EventLog(const Time& time) : _time(time) {}

    // False when nobody listens: callers can skip building fields.
    bool Active() const { return !_listeners.empty(); }
    void Record(std::string_view kind, std::string_view name, EventFields fields = {});

    int AddListener(Listener listener);
    void RemoveListener(int id);

private:
    struct Entry {
        int Id;
        Listener Fn;
    };
    const Time& _time;
    std::vector<Entry> _listeners;
    int _nextId = 1;
};

}  // namespace tb

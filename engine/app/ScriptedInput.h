#pragma once

#include <cstddef>
#include <filesystem>
#include <istream>
#include <string>
#include <vector>

#include "engine/core/Keyboard.h"
#include "engine/core/Math.h"

namespace tb {
class World;
}

namespace tb::app {

// Timed input read from a file of JSON lines, one event a line:
//   {"t": 1.5, "kind": "key", "key": "w", "down": true}           key names as the input description spells them
//   {"t": 2, "kind": "pointer", "action": "press", "x": 100, "y": 200}   press, move or release; frame pixels
//                                                                        from the bottom-left corner
//   {"t": 3, "kind": "stick", "x": 0.5, "y": 0}                   the virtual stick, each axis in -1..1
//   {"t": 4, "kind": "click", "name": "OkButton"}                 a tap at the centre of the named UI object
//                                                                 (ScriptedClick); one not on screen then
//                                                                 is a warning, and the script goes on
// Times are seconds of unscaled time, so a script plays the same while the game is paused. An event at
// time t takes effect in the first frame whose unscaled time has reached t, as if it had arrived just
// before that frame. Blank lines are skipped; events keep file order among equal times.
class ScriptedInput {
public:
    // A script of hand-written or recorded sessions: tens of thousands of events fit in a megabyte.
    static constexpr size_t MaxFileSize = size_t{4} << 20;

    // Each throws std::runtime_error "<file>:<line>: <problem>" for the first malformed line; Load also
    // when the file cannot be read or holds more than MaxFileSize bytes.
    static ScriptedInput Load(const std::filesystem::path& file);
    static ScriptedInput Parse(std::istream& lines, const std::string& fileName);

    // Hands the world every event due by `frameTime` (the unscaled time the coming frame will have):
    // keys to its keyboard, pointer actions and clicks to its pointer, stick values to its input system.
    void DeliverUntil(World& world, double frameTime);

    std::size_t Remaining() const { return _events.size() - _next; }

private:
    enum class Kind { Key, Press, Move, Release, Stick, Click };
    struct Event {
        double T = 0;
        Kind What = Kind::Key;
        Key Which = Key::A;
        bool Down = false;
        glm::vec2 Value{0};
        std::string Name{};
    };

    static Event ParseLine(const std::string& line);
    static void Deliver(World& world, const Event& event);

    std::vector<Event> _events;
    std::size_t _next = 0;
};

}  // namespace tb::app

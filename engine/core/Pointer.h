#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace tb {

// The primary pointer (mouse or first touch) as of the current frame. Positions are in screen pixels
// with the origin at the bottom-left corner. Like key presses, pointer events arrive between frames and
// take effect at the next BeginFrame.
class Pointer {
public:
    void MoveTo(glm::vec2 screenPosition) { _events.push_back({Kind::Move, screenPosition}); }
    void Press(glm::vec2 screenPosition) { _events.push_back({Kind::Press, screenPosition}); }
    void Release(glm::vec2 screenPosition) { _events.push_back({Kind::Release, screenPosition}); }
    void BeginFrame();

    glm::vec2 Position() const { return _position; }
    glm::vec2 Delta() const { return _delta; }
    bool Held() const { return _held; }
    bool PressedThisFrame() const { return _pressed; }
    bool ReleasedThisFrame() const { return _released; }

private:
    enum class Kind { Move, Press, Release };
    struct Event {
        Kind What;
        glm::vec2 Where;
    };

    glm::vec2 _position{0};
    glm::vec2 _delta{0};
    bool _held = false;
    bool _pressed = false;
    bool _released = false;
    std::vector<Event> _events;
};

}  // namespace tb

/*
 * Replays the queued pointer events in order once a frame; a press and release between two frames
 * raise both flags and leave the pointer up.
 */
#include "engine/core/Pointer.h"

namespace tb {

void Pointer::BeginFrame() {
    glm::vec2 start = _position;
    _pressed = _released = false;
    for (const Event& e : _events) {
        _position = e.Where;
        if (e.What == Kind::Press && !_held) _pressed = _held = true;
        if (e.What == Kind::Release && _held) {
            _released = true;
            _held = false;
        }
    }
    _events.clear();
    // The net move over the batch: going out and back gives zero.
    _delta = _position - start;
}

}  // namespace tb

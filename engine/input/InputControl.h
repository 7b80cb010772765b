#pragma once

#include <glm/vec2.hpp>

namespace tb::input {

// Anything a binding reads: a device control or a composite of several. Buttons read (1, 0) while
// pressed and (0, 0) at rest; every control rests at (0, 0).
class InputControl {
public:
    virtual ~InputControl() = default;

    virtual glm::vec2 ReadValue() const = 0;
    // Went down since the last frame, even if it was released again before this frame began.
    virtual bool WasPressedThisFrame() const { return false; }
};

}  // namespace tb::input

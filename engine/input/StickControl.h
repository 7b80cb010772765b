#pragma once

#include "engine/input/InputControl.h"

namespace tb::input {

// A 2D control that keeps the last value written into it (the on-screen stick writes here). Values are
// taken as written: actions read them at their next input update.
class StickControl : public InputControl {
public:
    glm::vec2 ReadValue() const override { return _value; }
    void Write(glm::vec2 value) { _value = value; }

private:
    glm::vec2 _value{0.0f};
};

}  // namespace tb::input

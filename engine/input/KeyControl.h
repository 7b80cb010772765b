#pragma once

#include "engine/core/Keyboard.h"
#include "engine/input/InputControl.h"

namespace tb::input {

// One key of the engine's keyboard, as a button control.
class KeyControl : public InputControl {
public:
    KeyControl(const Keyboard& keyboard, Key key) : _keyboard(keyboard), _key(key) {}

    glm::vec2 ReadValue() const override;
    bool WasPressedThisFrame() const override;
    Key GetKey() const { return _key; }

private:
    const Keyboard& _keyboard;
    Key _key;
};

}  // namespace tb::input

#pragma once

#include <glm/vec2.hpp>

#include "engine/input/InputActionPhase.h"

namespace tb::input {

class InputAction;

// What a phase callback receives: the action and the phase that fired.
class CallbackContext {
public:
    CallbackContext(InputAction& action, InputActionPhase phase) : _action(action), _phase(phase) {}

    InputAction& Action() const { return _action; }
    InputActionPhase Phase() const { return _phase; }
    glm::vec2 ReadVector2() const;

private:
    InputAction& _action;
    InputActionPhase _phase;
};

}  // namespace tb::input

#pragma once

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Keyboard.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Trackable.h"
#include "engine/input/JoystickDevice.h"
#include "engine/input/KeyboardDevice.h"

namespace tb::input {

class InputActionAsset;

// The input update of the frame loop. Each frame, after the keyboard has taken the frame's key events,
// it evaluates the enabled actions of every living action set, sets in creation order, so phase
// callbacks run before the fixed steps and frame code read the actions.
class InputSystem : public Subsystem, public Trackable {
public:
    explicit InputSystem(const Keyboard& keyboard);
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    void OnInput() override;

    // The control "<Layout>/control" or "<Layout>/{Usage}" names, or null for an empty or malformed
    // path and for a device or control that does not exist.
    InputControl* FindControl(std::string_view path);
    // Writes a 2D value into the writable control at the path (the virtual joystick's
    // "<Joystick>/stick"); the actions see it at their next update. Throws NotFoundError when the path
    // names no writable control.
    void WriteValue(std::string_view controlPath, glm::vec2 value);

private:
    friend class InputActionAsset;
    void Register(InputActionAsset& asset) { _assets.push_back(&asset); }
    void Unregister(InputActionAsset& asset);

    KeyboardDevice _keyboard;
    JoystickDevice _joystick;
    std::vector<InputActionAsset*> _assets;
};

}  // namespace tb::input

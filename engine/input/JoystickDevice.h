#pragma once

#include "engine/input/InputDevice.h"
#include "engine/input/StickControl.h"

namespace tb::input {

// The virtual joystick: a device with one 2D control, "stick", that nothing but code writes (the
// on-screen stick feeds it with the knob's deflection).
class JoystickDevice : public InputDevice {
public:
    std::string_view Layout() const override { return "Joystick"; }
    InputControl* FindControl(std::string_view name) override;
    InputControl* FindControlByUsage(std::string_view usage) override;

private:
    StickControl _stick;
};

}  // namespace tb::input

#pragma once

#include <vector>

#include "engine/core/Keyboard.h"
#include "engine/input/InputDevice.h"
#include "engine/input/KeyControl.h"

namespace tb::input {

// The engine keyboard as a device: one button control per key, named as tb::KeyName spells it. The
// device's back key (a phone's back button) carries the usage "Back".
class KeyboardDevice : public InputDevice {
public:
    explicit KeyboardDevice(const Keyboard& keyboard);

    std::string_view Layout() const override { return "Keyboard"; }
    InputControl* FindControl(std::string_view name) override;
    InputControl* FindControlByUsage(std::string_view usage) override;

private:
    std::vector<KeyControl> _keys;  // indexed by Key
};

}  // namespace tb::input

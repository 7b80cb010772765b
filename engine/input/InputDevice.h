#pragma once

#include <string_view>

#include "engine/input/InputControl.h"

namespace tb::input {

// A device whose controls control paths name: "<Layout>/control" or "<Layout>/{Usage}".
class InputDevice {
public:
    virtual ~InputDevice() = default;

    virtual std::string_view Layout() const = 0;
    // Null when the device has no such control.
    virtual InputControl* FindControl(std::string_view name) = 0;
    virtual InputControl* FindControlByUsage(std::string_view usage) = 0;
};

}  // namespace tb::input

/*
 * Answers to the single name "stick", matched exactly, and has no usages.
 */
#include "engine/input/JoystickDevice.h"

namespace tb::input {

InputControl* JoystickDevice::FindControl(std::string_view name) {
    return name == "stick" ? &_stick : nullptr;
}

InputControl* JoystickDevice::FindControlByUsage(std::string_view) { return nullptr; }

}  // namespace tb::input

// The input description, as any text: it is read into an action set or refused with one error naming
// its file, and a set that was read can be enabled and evaluated, keys down and up, stick moved.
#include <stdexcept>
#include <string_view>

#include "engine/core/Keyboard.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static tb::Keyboard keyboard;
    static tb::input::InputSystem input(keyboard);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<tb::input::InputActionAsset> asset;
    try {
        asset = tb::input::InputActionAsset::FromJson(input, text, "controls.json");
    } catch (const std::runtime_error&) {
        return 0;
    }
    asset->Enable();
    input.OnInput();
    keyboard.Press(tb::Key::W);
    keyboard.Press(tb::Key::Escape);
    keyboard.BeginFrame();
    input.WriteValue("<Joystick>/stick", {0.5f, -1});
    input.OnInput();
    keyboard.Release(tb::Key::W);
    keyboard.Release(tb::Key::Escape);
    keyboard.BeginFrame();
    input.WriteValue("<Joystick>/stick", {0, 0});
    input.OnInput();
    asset->Disable();
    return 0;
}

/*
 * Keeps the registered action sets and updates them in turn on each input update, and turns
 * control paths into controls of its two devices. A path is split into layout and control name,
 * the layout picks the device, and the device looks up the name or usage. Writing a value takes
 * the same route, then needs the control to be a stick.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/input/InputActionAsset.h"
#include "engine/input/NotFoundError.h"
#include "engine/input/StickControl.h"

namespace tb::input {
namespace {

// The views point into the parsed path, so they last no longer than its text.
struct ControlPath {
    std::string_view Layout;
    std::string_view Control;
    bool IsUsage;
};

std::optional<ControlPath> ParseControlPath(std::string_view path) {
    if (path.empty() || path.front() != '<') return std::nullopt;
    size_t close = path.find(">/");
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view layout = path.substr(1, close - 1);
    std::string_view control = path.substr(close + 2);
    // For "<Keyboard>/{Back}" the layout is "Keyboard" and the braces come off, leaving the usage
    // "Back".
    bool isUsage = control.size() >= 2 && control.front() == '{' && control.back() == '}';
    if (isUsage) control = control.substr(1, control.size() - 2);
    return ControlPath{layout, control, isUsage};
}

}  // namespace

InputSystem::InputSystem(const Keyboard& keyboard) : _keyboard(keyboard) {}

void InputSystem::OnInput() {
    // By index: a phase callback may create or destroy an action set.
    for (size_t i = 0; i < _assets.size(); ++i) _assets[i]->Update();
}

InputControl* InputSystem::FindControl(std::string_view path) {
    std::optional<ControlPath> parsed = ParseControlPath(path);
    if (!parsed) return nullptr;
    InputDevice* devices[] = {&_keyboard, &_joystick};
    for (InputDevice* device : devices) {
        if (device->Layout() != parsed->Layout) continue;
        return parsed->IsUsage ? device->FindControlByUsage(parsed->Control)
                               : device->FindControl(parsed->Control);
    }
    return nullptr;
}

void InputSystem::WriteValue(std::string_view controlPath, glm::vec2 value) {
    // A failed lookup gives null, which the cast passes on, so a bad path and a key control end in
    // the same error.
    auto* stick = dynamic_cast<StickControl*>(FindControl(controlPath));
    if (!stick) throw NotFoundError("no writable 2D control at \"" + std::string(controlPath) + "\"");
    stick->Write(value);
}

void InputSystem::Unregister(InputActionAsset& asset) {
    _assets.erase(std::remove(_assets.begin(), _assets.end(), &asset), _assets.end());
}

}  // namespace tb::input

/*
 * Turns the readings of an action's bound controls into phase changes and callbacks. Update takes
 * one combined reading per call and hands it to the value or the button rules, and both report
 * through Fire. Callbacks may enable or disable the action they are called for, so state is stored
 * before they run, and a false result from Fire tells the caller to stop.
 */
#include "engine/input/InputAction.h"

#include <exception>
#include <string>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/input/PressPoint.h"

namespace tb::input {
namespace {

constexpr glm::vec2 kRest{0.0f};

std::string_view PhaseName(InputActionPhase phase) {
    switch (phase) {
        case InputActionPhase::Started:
            return "started";
        case InputActionPhase::Performed:
            return "performed";
        default:
            return "canceled";
    }
}

}  // namespace

InputAction::InputAction(InputActionMap& map, Settings settings)
    : _map(map), _settings(std::move(settings)) {}

bool InputAction::IsInProgress() const {
    return _phase == InputActionPhase::Started || _phase == InputActionPhase::Performed;
}

void InputAction::Enable() {
    if (_enabled) return;
    _enabled = true;
    _phase = InputActionPhase::Waiting;
    _value = kRest;
    _wasHeld = false;
    // Without the initial check, a key held at this moment fires nothing until it is released or
    // pressed anew. With the check, the next Update takes it as a fresh press, because _wasHeld
    // was just cleared.
    _waitForRest = !_settings.InitialStateCheck && ReadControls().Value != kRest;
}

void InputAction::Disable() {
    if (!_enabled) return;
    // Cleared before the cancel callbacks run, so a nested Disable returns at once and an Enable
    // from a callback starts afresh without its state being overwritten here.
    _enabled = false;
    _wasHeld = false;
    _waitForRest = false;
    _value = kRest;
    if (IsInProgress()) Fire(InputActionPhase::Canceled);
    if (!_enabled) _phase = InputActionPhase::Disabled;  // unless a cancel callback enabled it again
}

void InputAction::AddControl(const InputControl* control) {
    if (control) _controls.push_back(control);
}

Vector2Composite& InputAction::AddComposite() {
    // Each composite has its own heap allocation, so the raw pointers to it in _controls and in
    // the map stay valid as this vector grows.
    _composites.push_back(std::make_unique<Vector2Composite>());
    _controls.push_back(_composites.back().get());
    return *_composites.back();
}

InputAction::Actuation InputAction::ReadControls() const {
    Actuation strongest;
    for (const InputControl* control : _controls) {
        glm::vec2 value = control->ReadValue();
        // Strictly greater, so on a tie the control bound first wins. Readings (0.6, 0) and (0,
        // -1) have lengths 0.6 and 1 and give (0, -1). The press flag, by contrast, is gathered
        // from all controls, not just the strongest.
        if (glm::length(value) > glm::length(strongest.Value)) strongest.Value = value;
        strongest.PressedThisFrame = strongest.PressedThisFrame || control->WasPressedThisFrame();
    }
    return strongest;
}

void InputAction::Update() {
    if (!_enabled) return;
    Actuation now = ReadControls();
    if (_waitForRest) {
        // What was held at enable time is ignored until it lets go or is pressed anew.
        if (now.Value != kRest && !now.PressedThisFrame) return;
        _waitForRest = false;
    }
    if (_settings.Type == InputActionType::Button) {
        UpdateButton(now);
    } else {
        UpdateValue(now.Value);
    }
}

// Readings of (1, 0), (1, 0), (0, 1), (0, 0) on successive frames fire started and performed, then
// nothing, then performed, then canceled.
void InputAction::UpdateValue(glm::vec2 value) {
    if (value == kRest) {
        if (IsInProgress()) Cancel();
        return;
    }
    bool starting = !IsInProgress();
    if (!starting && value == _value) return;
    _value = value;
    if (starting && !Fire(InputActionPhase::Started)) return;
    Fire(InputActionPhase::Performed);
}

void InputAction::UpdateButton(const Actuation& now) {
    bool held = glm::length(now.Value) >= kPressPoint;
    // A key that went down counts even when it was released again before the frame began.
    bool pressed = now.PressedThisFrame || (held && !_wasHeld);
    _wasHeld = held;
    if (pressed) {
        // Released and pressed again between two frames: the old press ends first.
        if (IsInProgress() && !Cancel()) return;
        // A key tapped and released between frames has pressed true and held false: started and
        // performed fire with the value at rest, and the last line cancels in the same update.
        _value = held ? now.Value : kRest;
        if (!Fire(InputActionPhase::Started) || !Fire(InputActionPhase::Performed)) return;
    }
    if (!held && IsInProgress()) Cancel();
}

bool InputAction::Cancel() {
    _value = kRest;
    if (!Fire(InputActionPhase::Canceled)) return false;
    // A callback that disabled the action has already left the phase at Disabled, which is why the
    // line above returns before this one can touch it.
    if (_phase == InputActionPhase::Canceled) _phase = InputActionPhase::Waiting;
    return true;
}

bool InputAction::Fire(InputActionPhase phase) {
    _phase = phase;
    Callbacks& callbacks = phase == InputActionPhase::Started     ? Started
                           : phase == InputActionPhase::Performed ? Performed
                                                                  : Canceled;
    try {
        callbacks.Invoke(CallbackContext(*this, phase));
    } catch (const std::exception& error) {
        Log::Error("input action \"" + _settings.Name + "\": a " + std::string(PhaseName(phase)) +
                   " callback failed: " + error.what());
    }
    // Read after the callbacks, so it reflects a Disable made by one of them.
    return _enabled;
}

}  // namespace tb::input

/*
 * Shared support for the input tests: a keyboard wired to an input system, a small JSON action
 * set, and a recorder that turns an action's callbacks into strings. A test parses the set,
 * changes keys on the keyboard, calls Frame so that the input system evaluates them, and compares
 * what the recorder took down. The input system works from the fixture's keyboard, and the
 * recorder is reached through callbacks that point back at it, so the order of construction and
 * the lifetimes matter.
 */
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Keyboard.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"

namespace tb::input::test {

// A stick-or-WASD value action and a two-key button action, the shapes the game's controls use.
inline constexpr std::string_view kDescription = R"({
  "name": "Set",
  "maps": [{
    "name": "Map", "id": "map-id",
    "actions": [
      {"name": "Move", "type": "Value", "id": "move-id", "expectedControlType": "Vector2", "initialStateCheck": true},
      {"name": "Press", "type": "Button", "id": "press-id", "expectedControlType": "Button", "initialStateCheck": false}
    ],
    "bindings": [
      {"path": "<Joystick>/stick", "action": "Move", "id": "b1"},
      {"path": "2DVector", "action": "Move", "isComposite": true, "name": "WASD", "id": "b2"},
      {"path": "<Keyboard>/w", "action": "Move", "isPartOfComposite": true, "name": "up", "id": "b3"},
      {"path": "<Keyboard>/s", "action": "Move", "isPartOfComposite": true, "name": "down", "id": "b4"},
      {"path": "<Keyboard>/a", "action": "Move", "isPartOfComposite": true, "name": "left", "id": "b5"},
      {"path": "<Keyboard>/d", "action": "Move", "isPartOfComposite": true, "name": "right", "id": "b6"},
      {"path": "<Keyboard>/escape", "action": "Press", "id": "b7"},
      {"path": "<Keyboard>/{Back}", "action": "Press", "id": "b8"}
    ]
  }],
  "controlSchemes": []
})";

// Key events between frames, then one input update, as the frame loop runs them.
class InputFixture : public testing::Test {
protected:
    void Frame() {
        // The keyboard starts its new frame first, so that the update after it works from this
        // frame's key state.
        keys.BeginFrame();
        system.OnInput();
    }
    std::unique_ptr<InputActionAsset> Parse(std::string_view json = kDescription) {
        return InputActionAsset::FromJson(system, json, "test.json");
    }

    Keyboard keys;
    // Declared after the keyboard, because members are built in this order and destroyed in
    // reverse: the system gets a finished keyboard and goes away before it.
    InputSystem system{keys};
};

// An action's phase callbacks as "started 0,1", "performed 0.7071,0.7071", "canceled 0,0".
class PhaseLog {
public:
    // The callbacks keep this object's address, so the log must stay where it is for as long as
    // the action can raise a phase.
    explicit PhaseLog(InputAction& action) {
        action.Started.Subscribe([this](const CallbackContext& c) { Add("started", c); });
        action.Performed.Subscribe([this](const CallbackContext& c) { Add("performed", c); });
        action.Canceled.Subscribe([this](const CallbackContext& c) { Add("canceled", c); });
    }
    // Leaves an empty list behind, so each call gives just the entries since the one before.
    std::vector<std::string> Take() { return std::exchange(_entries, {}); }

private:
    void Add(const char* phase, const CallbackContext& context) {
        char text[64];
        glm::vec2 v = context.ReadVector2();
        // Four significant digits keep the strings short and stable: 0.70710678 is written as
        // 0.7071, and 1 as plain 1.
        std::snprintf(text, sizeof text, "%s %.4g,%.4g", phase, v.x, v.y);
        _entries.emplace_back(text);
    }
    std::vector<std::string> _entries;
};

}  // namespace tb::input::test

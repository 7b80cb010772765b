#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/CallbackContext.h"
#include "engine/input/InputActionPhase.h"
#include "engine/input/InputActionType.h"
#include "engine/input/InputControl.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Vector2Composite.h"

namespace tb::input {

class InputActionMap;

// One action of a map. While enabled it is evaluated once per frame by the input system: its value is
// that of the most strongly actuated of its bound controls, and its phase callbacks fire from there.
// A value action is started when it leaves rest and performed then and on every change of value; a
// button action is started and performed once for each press of any of its keys. Both are canceled when their
// controls return to rest, and when they are disabled while in progress.
class InputAction {
public:
    struct Settings {
        std::string Name;
        InputActionType Type = InputActionType::Value;
        std::string ExpectedControlType;
        // Whether a control already actuated when the action is enabled counts; without the check the
        // action waits until the control returns to rest.
        bool InitialStateCheck = false;
        std::string Id;
    };

    using Callbacks = InputEvent<const CallbackContext&>;

    InputAction(InputActionMap& map, Settings settings);
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& Name() const { return _settings.Name; }
    const std::string& Id() const { return _settings.Id; }
    InputActionType Type() const { return _settings.Type; }
    const std::string& ExpectedControlType() const { return _settings.ExpectedControlType; }
    bool InitialStateCheck() const { return _settings.InitialStateCheck; }
    InputActionMap& Map() const { return _map; }

    void Enable();
    void Disable();
    bool Enabled() const { return _enabled; }

    InputActionPhase Phase() const { return _phase; }
    // Started or performed: a bound control is away from rest.
    bool IsInProgress() const;
    // As of the last input update; (0, 0) at rest. Buttons read (1, 0) while held.
    glm::vec2 ReadVector2() const { return _value; }

    // A callback that throws is logged; the callbacks after it in that phase are skipped, the action
    // goes on.
    Callbacks Started;
    Callbacks Performed;
    Callbacks Canceled;

private:
    friend class InputActionMap;
    struct Actuation {
        glm::vec2 Value{0.0f};
        bool PressedThisFrame = false;
    };

    // A null control is a binding to nothing and is left out.
    void AddControl(const InputControl* control);
    Vector2Composite& AddComposite();
    void Update();

    Actuation ReadControls() const;
    void UpdateValue(glm::vec2 value);
    void UpdateButton(const Actuation& now);
    // Each returns whether the action is still enabled after its callbacks.
    bool Fire(InputActionPhase phase);
    bool Cancel();

    InputActionMap& _map;
    Settings _settings;
    std::vector<const InputControl*> _controls;  // in binding order, composites included
    std::vector<std::unique_ptr<Vector2Composite>> _composites;
    InputActionPhase _phase = InputActionPhase::Disabled;
    glm::vec2 _value{0.0f};
    bool _enabled = false;
    bool _wasHeld = false;
    bool _waitForRest = false;
};

}  // namespace tb::input

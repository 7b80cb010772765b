#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WeakRef.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputSystem.h"

namespace tb {
class ContentRoot;
}

namespace tb::input {

// An action set: named maps of actions, evaluated by the input system for as long as the set lives.
// Usually built from its JSON description (see content/input/controls.json):
//   {"name": ..., "maps": [{"name", "id",
//       "actions": [{"name", "type": "Value"|"Button", "id", "expectedControlType", "initialStateCheck"}],
//       "bindings": [{"name", "id", "path", "action", "isComposite", "isPartOfComposite"}]}],
//    "controlSchemes": [{"name"}]}
class InputActionAsset {
public:
    using ActionIterator = std::vector<InputAction*>::const_iterator;

    InputActionAsset(InputSystem& system, std::string name);
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;
    ~InputActionAsset();

    // `source` names the description in error messages. A malformed description throws
    // std::runtime_error naming the source and the problem.
    static std::unique_ptr<InputActionAsset> FromJson(InputSystem& system, std::string_view json,
                                                      std::string_view source = "the input description");
    // The description in `file`, read through `root` (a ContentError when it cannot be read).
    static std::unique_ptr<InputActionAsset> Load(InputSystem& system, const ContentRoot& root,
                                                  const std::filesystem::path& file);

    const std::string& Name() const { return _name; }
    InputActionMap& AddActionMap(std::string name, std::string id);
    const std::vector<std::unique_ptr<InputActionMap>>& Maps() const { return _maps; }
    void AddControlScheme(std::string name) { _controlSchemes.push_back(std::move(name)); }
    const std::vector<std::string>& ControlSchemes() const { return _controlSchemes; }
    // Every map's bindings, maps in order.
    std::vector<InputBinding> Bindings() const;

    // By name or id; null when absent, or NotFoundError when `throwIfNotFound`.
    InputActionMap* FindActionMap(std::string_view nameOrId, bool throwIfNotFound = false) const;
    InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;
    // The first binding whose non-empty fields all equal those of `mask`: its index in its map's
    // bindings, with `action` set to the action it binds; -1 and null when none matches.
    int FindBinding(const InputBinding& mask, InputAction*& action) const;
    bool Contains(const InputAction& action) const;
    // All actions, maps in order.
    ActionIterator begin() const { return _actions.begin(); }
    ActionIterator end() const { return _actions.end(); }

    void Enable();
    void Disable();

    // The control a path names, through the input system; null once the system is gone.
    InputControl* FindControl(std::string_view path) const;

private:
    friend class InputActionMap;
    friend class InputSystem;
    void Track(InputAction& action) { _actions.push_back(&action); }
    void Update();

    WeakRef<InputSystem> _system;
    std::string _name;
    std::vector<std::unique_ptr<InputActionMap>> _maps;
    std::vector<InputAction*> _actions;
    std::vector<std::string> _controlSchemes;
};

}  // namespace tb::input

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/input/InputBinding.h"

namespace tb::input {

class InputActionAsset;

// A named group of actions with their bindings, as one map of an action set.
class InputActionMap {
public:
    InputActionMap(InputActionAsset& asset, std::string name, std::string id);
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& Name() const { return _name; }
    const std::string& Id() const { return _id; }
    InputActionAsset& Asset() const { return _asset; }
    const std::vector<InputAction*>& Actions() const { return _actions; }
    const std::vector<InputBinding>& Bindings() const { return _bindings; }

    InputAction& AddAction(InputAction::Settings settings);
    // Bindings join in description order: a composite binding opens a composite that the part
    // bindings after it fill. A path that names no control binds nothing (with a warning unless it is
    // empty). Throws std::invalid_argument for an unknown action, composite kind or part, or a part
    // outside a composite.
    void AddBinding(InputBinding binding);

    // By name or id; null when absent, or NotFoundError when `throwIfNotFound`.
    InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;

    void Enable();
    void Disable();
    // Whether any of its actions is enabled.
    bool Enabled() const;

private:
    friend class InputActionAsset;
    void Update();
    InputAction& ActionOf(const InputBinding& binding) const;
    const InputControl* Resolve(const std::string& path) const;

    InputActionAsset& _asset;
    std::string _name;
    std::string _id;
    std::vector<std::unique_ptr<InputAction>> _ownedActions;
    std::vector<InputAction*> _actions;
    std::vector<InputBinding> _bindings;
    Vector2Composite* _openComposite = nullptr;
};

}  // namespace tb::input

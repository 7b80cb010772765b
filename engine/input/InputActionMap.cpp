/*
 * Holds one map's actions and bindings, and wires each binding to its action as it is added. A
 * path is resolved to a control at that moment, so actions must be added before the bindings that
 * name them. Composite bindings span several calls, with the open composite remembered between
 * them. Enable, Disable and Update run over the actions in the order they were added.
 */
#include "engine/input/InputActionMap.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/NotFoundError.h"
#include "engine/core/Excerpt.h"

namespace tb::input {

InputActionMap::InputActionMap(InputActionAsset& asset, std::string name, std::string id)
    : _asset(asset), _name(std::move(name)), _id(std::move(id)) {}

InputAction& InputActionMap::AddAction(InputAction::Settings settings) {
    _ownedActions.push_back(std::make_unique<InputAction>(*this, std::move(settings)));
    _actions.push_back(_ownedActions.back().get());
    // Both this map's list and the set's keep raw pointers; they stay valid because the action is
    // heap allocated and owned by the map.
    _asset.Track(*_actions.back());
    return *_actions.back();
}

void InputActionMap::AddBinding(InputBinding binding) {
    // Tested first, so a binding with both flags set opens a composite. After a "2DVector"
    // binding, "up" and "left" parts go to it; the next plain binding closes it, and a part after
    // that throws.
    if (binding.IsComposite) {
        if (binding.Path != Vector2Composite::Kind) {
            throw std::invalid_argument("unknown composite \"" + Excerpt(binding.Path) + "\"");
        }
        _openComposite = &ActionOf(binding).AddComposite();
    } else if (binding.IsPartOfComposite) {
        if (!_openComposite) {
            throw std::invalid_argument("composite part \"" + Excerpt(binding.Name) +
                                        "\" follows no composite binding");
        }
        _openComposite->AddPart(binding.Name, Resolve(binding.Path));
    } else {
        _openComposite = nullptr;
        ActionOf(binding).AddControl(Resolve(binding.Path));
    }
    // Reached only when nothing above threw, so a refused binding does not show up in Bindings.
    _bindings.push_back(std::move(binding));
}

InputAction& InputActionMap::ActionOf(const InputBinding& binding) const {
    // The lookup takes names and ids, so a binding may refer to its action by either.
    if (InputAction* action = FindAction(binding.Action)) return *action;
    throw std::invalid_argument("binding \"" + Excerpt(binding.Path) + "\" names no action \"" + Excerpt(binding.Action) +
                                "\" of map \"" + Excerpt(_name) + "\"");
}

const InputControl* InputActionMap::Resolve(const std::string& path) const {
    // An empty path is an intentional binding to nothing, so it skips the warning.
    if (path.empty()) return nullptr;
    const InputControl* control = _asset.FindControl(path);
    if (!control) Log::Warning("input binding \"" + Excerpt(path) + "\" matches no control and binds nothing");
    return control;
}

InputAction* InputActionMap::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    for (InputAction* action : _actions) {
        if (action->Name() == nameOrId || (!action->Id().empty() && action->Id() == nameOrId)) return action;
    }
    if (throwIfNotFound) {
        throw NotFoundError("no action \"" + Excerpt(nameOrId) + "\" in action map \"" + Excerpt(_name) + "\"");
    }
    return nullptr;
}

void InputActionMap::Enable() {
    for (InputAction* action : _actions) action->Enable();
}

void InputActionMap::Disable() {
    for (InputAction* action : _actions) action->Disable();
}

// A map without actions reports false, even after Enable.
bool InputActionMap::Enabled() const {
    for (const InputAction* action : _actions) {
        if (action->Enabled()) return true;
    }
    return false;
}

void InputActionMap::Update() {
    for (InputAction* action : _actions) action->Update();
}

}  // namespace tb::input

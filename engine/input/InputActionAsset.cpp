/*
 * Owns the maps of an action set and ties the set to the input system, registering on construction
 * and unregistering on destruction. Lookups scan the maps in the order they were added and stop at
 * the first hit, while enabling, disabling and updating are passed on to every map. The maps
 * report each new action back through Track, which fills the flat list behind iteration and
 * Contains. The system is held weakly, so the set may outlive it.
 */
#include "engine/input/InputActionAsset.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/ContentLimits.h"
#include "engine/core/ContentRoot.h"

#include "engine/input/DescriptionReader.h"
#include "engine/input/NotFoundError.h"
#include "engine/core/Excerpt.h"

namespace tb::input {
namespace {

// An empty mask field matches anything, so a wholly empty mask matches the first binding there is.
// The two composite flags are not compared.
bool Matches(const InputBinding& binding, const InputBinding& mask) {
    auto same = [](const std::string& field, const std::string& wanted) {
        return wanted.empty() || field == wanted;
    };
    return same(binding.Path, mask.Path) && same(binding.Action, mask.Action) &&
           same(binding.Name, mask.Name) && same(binding.Id, mask.Id);
}

}  // namespace

InputActionAsset::InputActionAsset(InputSystem& system, std::string name)
    : _system(system), _name(std::move(name)) {
    // The system keeps this object's address, so the set must stay where it was built until its
    // destructor runs.
    system.Register(*this);
}

InputActionAsset::~InputActionAsset() {
    // Actions go quietly: the set is being torn down, not disabled by anyone listening.
    if (InputSystem* system = _system.Get()) system->Unregister(*this);
}

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(InputSystem& system, std::string_view json,
                                                             std::string_view source) {
    try {
        return ReadDescription(system, json);
    } catch (const std::exception& error) {
        // Whatever standard exception the reader threw becomes one type with the source in front,
        // as in "the input description: not valid JSON".
        throw std::runtime_error(std::string(source) + ": " + error.what());
    }
}

std::unique_ptr<InputActionAsset> InputActionAsset::Load(InputSystem& system, const ContentRoot& root,
                                                         const std::filesystem::path& file) {
    // The file is read before FromJson is entered, so a read error reaches the caller as thrown,
    // without the source prefix.
    return FromJson(system, root.Read(file, ContentLimits::Description), file.string());
}

InputActionMap& InputActionAsset::AddActionMap(std::string name, std::string id) {
    // Maps are allocated one by one, so the returned reference survives later additions. Duplicate
    // names are accepted, and a lookup by name then finds the earlier map.
    _maps.push_back(std::make_unique<InputActionMap>(*this, std::move(name), std::move(id)));
    return *_maps.back();
}

std::vector<InputBinding> InputActionAsset::Bindings() const {
    std::vector<InputBinding> all;
    // Positions here differ from FindBinding's index, which counts within one map: with maps of 3
    // and 2 bindings, index 1 of the second map is position 4 here.
    for (const auto& map : _maps) all.insert(all.end(), map->Bindings().begin(), map->Bindings().end());
    return all;
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId, bool throwIfNotFound) const {
    for (const auto& map : _maps) {
        // The test for an empty id keeps a search for "" from matching every map that has none.
        if (map->Name() == nameOrId || (!map->Id().empty() && map->Id() == nameOrId)) return map.get();
    }
    if (throwIfNotFound) {
        throw NotFoundError("no action map \"" + Excerpt(nameOrId) + "\" in action set \"" + Excerpt(_name) +
                            "\"");
    }
    return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    for (const auto& map : _maps) {
        if (InputAction* action = map->FindAction(nameOrId)) return action;
    }
    if (throwIfNotFound) {
        throw NotFoundError("no action \"" + Excerpt(nameOrId) + "\" in action set \"" + Excerpt(_name) + "\"");
    }
    return nullptr;
}

int InputActionAsset::FindBinding(const InputBinding& mask, InputAction*& action) const {
    for (const auto& map : _maps) {
        const std::vector<InputBinding>& bindings = map->Bindings();
        for (size_t i = 0; i < bindings.size(); ++i) {
            if (!Matches(bindings[i], mask)) continue;
            // Null when the binding's Action names nothing in its map, as for a part that lists no
            // action, so callers should judge success by the index.
            action = map->FindAction(bindings[i].Action);
            return static_cast<int>(i);
        }
    }
    action = nullptr;
    return -1;
}

bool InputActionAsset::Contains(const InputAction& action) const {
    // Compares addresses, so an action of the same name in another set does not count.
    return std::find(_actions.begin(), _actions.end(), &action) != _actions.end();
}

void InputActionAsset::Enable() {
    for (const auto& map : _maps) map->Enable();
}

void InputActionAsset::Disable() {
    for (const auto& map : _maps) map->Disable();
}

InputControl* InputActionAsset::FindControl(std::string_view path) const {
    InputSystem* system = _system.Get();
    return system ? system->FindControl(path) : nullptr;
}

void InputActionAsset::Update() {
    for (const auto& map : _maps) map->Update();
}

}  // namespace tb::input

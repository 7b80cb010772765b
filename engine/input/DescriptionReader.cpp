/*
 * Turns JSON text into a live action set in one walk from the root down: maps first, each with its
 * actions and then its bindings, and last the control schemes. The small typed readers share one
 * lookup that checks the kind of a member, and pass along a phrase saying where in the description
 * they are, so an error can name the place. Objects are added to the set while the walk runs; an
 * exception destroys the partly built set on its way out.
 */
#include "engine/input/DescriptionReader.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/input/InputActionAsset.h"
#include "engine/core/Excerpt.h"

namespace tb::input {
namespace {

using nlohmann::json;

// Members are checked by kind before they are read, so a description with a member of the wrong kind
// is refused naming it, in words.
const json* Member(const json& object, const char* key, json::value_t kind, const char* kindName, std::string_view what) {
    // The library's find returns end() on a non-object, so without this check a list item such as
    // 5 would pass for an object with no members.
    if (!object.is_object()) throw std::invalid_argument(std::string(what) + " is not an object");
    auto it = object.find(key);
    if (it == object.end()) return nullptr;
    // A member that is present but null has the null kind, so it is refused here rather than
    // treated as absent.
    if (it->type() != kind) throw std::invalid_argument(std::string(what) + " has \"" + key + "\" that is not " + kindName);
    return &*it;
}

std::string Text(const json& object, const char* key, std::string_view what) {
    const json* member = Member(object, key, json::value_t::string, "a text", what);
    return member ? member->get<std::string>() : std::string();
}

std::string Required(const json& object, const char* key, std::string_view what) {
    // Only absence is refused; an empty text passes. A non-object skips this test so that Text
    // reports it as not being an object.
    if (object.is_object() && !object.contains(key))
        throw std::invalid_argument(std::string(what) + " has no \"" + key + "\"");
    return Text(object, key, what);
}

bool Flag(const json& object, const char* key, std::string_view what) {
    const json* member = Member(object, key, json::value_t::boolean, "true or false", what);
    return member && member->get<bool>();
}

const json& List(const json& object, const char* key, std::string_view what) {
    // Lives for the whole program, so a reference to it can be returned for an absent list and the
    // caller's loop runs zero times.
    static const json none = json::array();
    const json* member = Member(object, key, json::value_t::array, "a list", what);
    return member ? *member : none;
}

InputActionType ReadType(const std::string& action, const std::string& type) {
    if (type == "Value") return InputActionType::Value;
    if (type == "Button") return InputActionType::Button;
    throw std::invalid_argument("action \"" + Excerpt(action) + "\" has the unknown type \"" + Excerpt(type) + "\"");
}

void ReadAction(InputActionMap& map, const json& item) {
    InputAction::Settings settings;
    // Read before the other members because their error messages quote it.
    settings.Name = Required(item, "name", "an action of map \"" + Excerpt(map.Name()) + "\"");
    std::string what = "action \"" + Excerpt(settings.Name) + "\"";
    settings.Type = ReadType(settings.Name, Required(item, "type", what));
    settings.ExpectedControlType = Text(item, "expectedControlType", what);
    settings.InitialStateCheck = Flag(item, "initialStateCheck", what);
    settings.Id = Text(item, "id", what);
    map.AddAction(std::move(settings));
}

void ReadBinding(InputActionMap& map, const json& item) {
    std::string what = "a binding of map \"" + Excerpt(map.Name()) + "\"";
    InputBinding binding;
    binding.Path = Text(item, "path", what);
    // May stay empty for a composite part: AddBinding attaches a part to the open composite
    // without looking up its action.
    binding.Action = Text(item, "action", what);
    binding.IsComposite = Flag(item, "isComposite", what);
    binding.IsPartOfComposite = Flag(item, "isPartOfComposite", what);
    binding.Name = Text(item, "name", what);
    binding.Id = Text(item, "id", what);
    map.AddBinding(std::move(binding));
}

void ReadMap(InputActionAsset& asset, const json& item) {
    std::string name = Required(item, "name", "an action map");
    std::string what = "action map \"" + Excerpt(name) + "\"";
    InputActionMap& map = asset.AddActionMap(name, Text(item, "id", what));
    // Actions must be in the map before its bindings, since AddBinding looks up the action at once
    // and throws when it is absent. The order of the two lists in the JSON does not matter.
    for (const json& action : List(item, "actions", what)) ReadAction(map, action);
    for (const json& binding : List(item, "bindings", what)) ReadBinding(map, binding);
}

}  // namespace

std::unique_ptr<InputActionAsset> ReadDescription(InputSystem& system, std::string_view text) {
    // With exceptions turned off, a syntax error yields a discarded value, which the next line
    // turns into the exception callers expect.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) throw std::invalid_argument("not valid JSON");
    auto asset = std::make_unique<InputActionAsset>(system, Required(root, "name", "the action set"));
    for (const json& map : List(root, "maps", "the action set")) ReadMap(*asset, map);
    for (const json& scheme : List(root, "controlSchemes", "the action set")) {
        asset->AddControlScheme(Required(scheme, "name", "a control scheme"));
    }
    return asset;
}

}  // namespace tb::input

#include "engine/input/DescriptionReader.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/input/InputActionAsset.h"

namespace tb::input {
namespace {

using nlohmann::json;

std::string Required(const json& object, const char* key, std::string_view what) {
    if (!object.contains(key)) throw std::invalid_argument(std::string(what) + " has no \"" + key + "\"");
    return object.at(key).get<std::string>();
}

InputActionType ReadType(const std::string& action, const std::string& type) {
    if (type == "Value") return InputActionType::Value;
    if (type == "Button") return InputActionType::Button;
    throw std::invalid_argument("action \"" + action + "\" has the unknown type \"" + type + "\"");
}

void ReadAction(InputActionMap& map, const json& item) {
    InputAction::Settings settings;
    settings.Name = Required(item, "name", "an action of map \"" + map.Name() + "\"");
    settings.Type = ReadType(settings.Name, Required(item, "type", "action \"" + settings.Name + "\""));
    settings.ExpectedControlType = item.value("expectedControlType", "");
    settings.InitialStateCheck = item.value("initialStateCheck", false);
    settings.Id = item.value("id", "");
    map.AddAction(std::move(settings));
}

void ReadBinding(InputActionMap& map, const json& item) {
    InputBinding binding;
    binding.Path = item.value("path", "");
    binding.Action = item.value("action", "");
    binding.IsComposite = item.value("isComposite", false);
    binding.IsPartOfComposite = item.value("isPartOfComposite", false);
    binding.Name = item.value("name", "");
    binding.Id = item.value("id", "");
    map.AddBinding(std::move(binding));
}

void ReadMap(InputActionAsset& asset, const json& item) {
    InputActionMap& map = asset.AddActionMap(Required(item, "name", "an action map"), item.value("id", ""));
    for (const json& action : item.value("actions", json::array())) ReadAction(map, action);
    for (const json& binding : item.value("bindings", json::array())) ReadBinding(map, binding);
}

}  // namespace

std::unique_ptr<InputActionAsset> ReadDescription(InputSystem& system, std::string_view text) {
    json root = json::parse(text);
    auto asset = std::make_unique<InputActionAsset>(system, Required(root, "name", "the action set"));
    for (const json& map : root.value("maps", json::array())) ReadMap(*asset, map);
    for (const json& scheme : root.value("controlSchemes", json::array())) {
        asset->AddControlScheme(Required(scheme, "name", "a control scheme"));
    }
    return asset;
}

}  // namespace tb::input

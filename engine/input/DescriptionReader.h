#pragma once

#include <memory>
#include <string_view>

namespace tb::input {

class InputActionAsset;
class InputSystem;

// Builds an action set from its JSON description (format in InputActionAsset.h). Throws
// std::invalid_argument, in words that name the member, on malformed JSON, a member of the wrong kind,
// a missing required field, an unknown action type or a binding that does not fit its map.
std::unique_ptr<InputActionAsset> ReadDescription(InputSystem& system, std::string_view json);

}  // namespace tb::input

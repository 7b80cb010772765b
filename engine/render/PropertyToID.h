#pragma once

#include <string>
#include <string_view>

namespace tb::render {

// The integer identifier of a shader property name. The same name always gives the same identifier,
// so callers resolve their names once and pass identifiers on every draw.
int PropertyToID(std::string_view name);
// The name an identifier was made from.
const std::string& PropertyName(int id);

}  // namespace tb::render

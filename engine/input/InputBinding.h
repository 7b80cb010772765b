#pragma once

#include <string>

namespace tb::input {

// One binding of a map, as the description lists it. A composite binding names its kind in Path
// ("2DVector") and is followed by its parts, whose Name says which part they are ("up", "left"...).
struct InputBinding {
    std::string Path{};
    std::string Action{};
    bool IsComposite = false;
    bool IsPartOfComposite = false;
    std::string Name{};
    std::string Id{};
};

}  // namespace tb::input

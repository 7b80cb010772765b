#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Pomrel::UI {

// An authored reference that a component cannot do without: a missing one is an invalid_argument
// naming the component's type and the reference, at construction rather than at first use.
template <class T>
T& Required(T* authored, std::string_view owner, std::string_view what) {
    if (!authored) throw std::invalid_argument(std::string(owner) + " needs its " + std::string(what));
    return *authored;
}

}  // namespace Pomrel::UI

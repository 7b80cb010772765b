#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace tb {

// Readable type names for messages: "tb::ui::Button" and its simple form "Button".
std::string DemangledName(const std::type_info& type);
std::string_view SimpleName(std::string_view fullName);

template <class T>
const std::string& TypeName() {
    static const std::string name = DemangledName(typeid(T));
    return name;
}

template <class T>
std::string_view SimpleTypeName() {
    return SimpleName(TypeName<T>());
}

}  // namespace tb

#pragma once

#include <string_view>

namespace tb::services {

// One public field of a record as JSON sees it: the member's name and where it lives.
template <class Record, class Member>
struct JsonField {
    constexpr JsonField(std::string_view name, Member Record::*member) : Name(name), Pointer(member) {}

    std::string_view Name;
    Member Record::*Pointer;
};

}  // namespace tb::services

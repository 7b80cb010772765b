#pragma once

#include <string>

namespace tb::services {

// A member that a record read found but did not take, because its field cannot hold it.
struct JsonMismatch {
    // The member's name; "Outer.Inner" inside a nested record.
    std::string Member;
    // The member as compact JSON.
    std::string Found;
    // What the field takes, e.g. "a whole number from -2147483648 to 2147483647".
    std::string Wanted;
};

}  // namespace tb::services

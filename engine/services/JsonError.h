#pragma once

#include <stdexcept>

namespace tb::services {

// A text that is not the JSON a reader expects (not JSON at all, or not an object).
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tb::services

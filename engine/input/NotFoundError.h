#pragma once

#include <stdexcept>
#include <string>

namespace tb::input {

// A map, action or control asked for by name or path does not exist; the message names it.
class NotFoundError : public std::runtime_error {
public:
    explicit NotFoundError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace tb::input

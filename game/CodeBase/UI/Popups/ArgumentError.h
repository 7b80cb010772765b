#pragma once

#include <stdexcept>
#include <string>

namespace Pomrel::UI::Popups {

// An invalid argument that names the parameter it was given for.
class ArgumentError : public std::invalid_argument {
public:
    ArgumentError(const std::string& message, std::string paramName)
        : std::invalid_argument(message), _paramName(std::move(paramName)) {}

    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

}  // namespace Pomrel::UI::Popups

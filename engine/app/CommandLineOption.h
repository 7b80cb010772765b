#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tb::app {

// One option of a program's command line: "--name" alone (a switch), or "--name value" and "--name=value".
struct CommandLineOption {
    // Takes the value (empty for a switch) and keeps what it means; throws std::invalid_argument naming the
    // option when the value is not one it takes (OptionValue reads the usual kinds).
    using Setter = std::function<void(std::string_view name, std::string_view value)>;

    std::string Name;
    // The value's placeholder in the help ("N", "FILE"); empty for a switch.
    std::string Value;
    std::string Help;
    Setter Set;
};

}  // namespace tb::app

#pragma once

#include <string>
#include <vector>

#include "engine/app/CommandLineOptions.h"

namespace tb::app {

// The game's command line: options of the form "--name value" or "--name=value", each at most once.
class CommandLine {
public:
    // The arguments after the program name. "--help" anywhere asks for the help and nothing else.
    // Throws std::invalid_argument with one line that names the option and what is wrong: an unknown
    // option, a stray argument, a missing or malformed value, a value out of range, a repeated option
    // or options that do not go together.
    static CommandLineOptions Parse(const std::vector<std::string>& arguments);
    static std::string HelpText();
};

}  // namespace tb::app

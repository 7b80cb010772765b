#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/app/CommandLineOption.h"
#include "engine/app/CommandLineOptions.h"

namespace tb::app {

// A program's command line: the engine's options and those the program adds, each given at most once.
class CommandLine {
public:
    // What the program says of itself: the help's text before the options and after them, and the name of
    // its per-user data folder, the default that --data-dir's help names.
    struct Program {
        std::string Usage;
        std::string DataFolderName;
        std::string Notes;
    };

    explicit CommandLine(Program program);

    // Lists `option` after the option named `after`, or last before --help when `after` is empty. Throws
    // std::logic_error for a name that is taken or an `after` that names no option.
    void Add(CommandLineOption option, std::string_view after = {});

    // The arguments after the program name. "--help" anywhere asks for the help and nothing else. The
    // program's setters run in the order of the arguments, among the engine's. Throws std::invalid_argument
    // with one line that names the option and what is wrong: an unknown option, a stray argument, a missing
    // or malformed value, a value out of range, a repeated option or options that do not go together.
    CommandLineOptions Parse(const std::vector<std::string>& arguments) const;
    std::string HelpText() const;

private:
    // Every option in the help's order, the engine's writing into `into`.
    std::vector<CommandLineOption> Options(CommandLineOptions& into) const;

    Program _program;
    std::vector<std::pair<CommandLineOption, std::string>> _added;
};

}  // namespace tb::app

#pragma once

#include <string>
#include <vector>

#include "GameOptions.h"
#include "engine/app/CommandLine.h"

// The game's command line: the engine's options, the game's own and the help that tells a player or a
// script what the game has (its controls, the buttons a script clicks, its exit status).
class GameCommandLine {
public:
    // The per-user data folder's name, under $XDG_DATA_HOME.
    static constexpr const char* DataFolderName = "tintball";
    static constexpr const char* WindowTitle = "Tintball";

    // As tb::app::CommandLine::Parse.
    static GameOptions Parse(const std::vector<std::string>& arguments);
    static std::string HelpText();

private:
    // The command line whose setters write the game's options into `into`.
    static tb::app::CommandLine For(GameOptions& into);
};

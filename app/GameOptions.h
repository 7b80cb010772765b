#pragma once

#include <filesystem>
#include <optional>

#include "engine/app/CommandLineOptions.h"

// What the command line asked for: the engine's options and the game's own.
struct GameOptions {
    tb::app::CommandLineOptions Engine;
    bool Autoplay = false;
    std::optional<int> UntilLevel;
    // The level catalogue, relative to the content folder.
    std::filesystem::path Levels = "levels/catalog.json";
};

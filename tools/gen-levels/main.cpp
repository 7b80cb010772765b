// The level generator: writes the game's levels into the folder given (content/levels) and the test
// levels into its test/ folder; `--preview DIR` also draws each level as the game's camera sees it.
// Run by hand after changing a picture, then commit what it writes:
//   cmake --build --preset default --target tintball_gen_levels
//   build/default/tools/gen-levels/tintball_gen_levels content/levels --preview /tmp/levels
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>

#include "LevelGenerator.h"
#include "Pictures.h"

int main(int argc, char** argv) {
    bool withPreview = argc == 4 && std::strcmp(argv[2], "--preview") == 0;
    if (argc != 2 && !withPreview) {
        std::fprintf(stderr, "usage: %s <output folder, e.g. content/levels> [--preview <folder>]\n",
                     argv[0]);
        return 2;
    }
    try {
        std::filesystem::path folder = argv[1];
        std::optional<std::filesystem::path> preview;
        if (withPreview) preview = argv[3];
        levelgen::LevelGenerator::Generate(folder, levelgen::Pictures(), preview);
        levelgen::LevelGenerator::Generate(folder / "test", levelgen::TestPictures(),
                                           preview ? std::optional(*preview / "test") : std::nullopt);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tintball_gen_levels: %s\n", e.what());
        return 1;
    }
    return 0;
}

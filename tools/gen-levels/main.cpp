// The level generator: writes the test pictures' models, goal icons and the level catalogue. Run by
// hand after changing a picture, then commit what it writes:
//   cmake --build --preset default --target tintball_gen_levels
//   build/default/tools/gen-levels/tintball_gen_levels content/levels
#include <cstdio>
#include <exception>

#include "LevelGenerator.h"
#include "Pictures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    try {
        levelgen::LevelGenerator::Generate(argv[1], levelgen::Pictures());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gen-levels: %s\n", e.what());
        return 1;
    }
    return 0;
}

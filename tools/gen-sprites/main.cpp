// Draws the game's UI sprites into the folder given on the command line (content/sprites), with
// sprites.json beside them; `--sheet FILE` also writes a contact sheet to look them over.

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include "ContactSheet.h"
#include "PngBytes.h"
#include "SpriteList.h"
#include "Sprites.h"
#include "Texels.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Writes the images first and sprites.json after them, so a failure on an image leaves an existing
// list untouched; files already written stay. Missing parents of `folder` are created, but a sheet
// elsewhere needs its folder to exist.
void Generate(const std::filesystem::path& folder, const std::optional<std::filesystem::path>& sheet) {
    using namespace gensprites;
    std::filesystem::create_directories(folder);
    std::vector<Sprite> sprites = AllSprites();
    std::vector<Sprite> written;
    for (const Sprite& sprite : sprites) {
        int width = sprite.Image.Width(), height = sprite.Image.Height();
        std::vector<uint8_t> texels = StraightTexels(sprite.Image);
        WriteFile(folder / (sprite.Name + ".png"), EncodePng(texels, width, height));
        // The sheet gets the texels as they were written, with their 8-bit rounding, rather than
        // the original canvas.
        written.push_back({sprite.Name, FromStraightTexels(texels, width, height), sprite.Border});
        std::printf("%-16s %3d x %3d\n", sprite.Name.c_str(), width, height);
    }
    WriteFile(folder / "sprites.json", Bytes(SpriteListJson(sprites)));
    if (!sheet) return;
    Canvas picture = ContactSheet(written);
    WriteFile(*sheet, EncodePng(StraightTexels(picture), picture.Width(), picture.Height()));
}

}  // namespace

int main(int argc, char** argv) {
    // The option counts only in second place with a file after it, four arguments with the program
    // name; other forms print the usage and exit with 2.
    bool withSheet = argc == 4 && std::strcmp(argv[2], "--sheet") == 0;
    if (argc != 2 && !withSheet) {
        std::fprintf(stderr, "usage: %s <output folder, e.g. content/sprites> [--sheet <contact sheet.png>]\n", argv[0]);
        return 2;
    }
    // Errors from drawing, encoding or writing end up here as one message and exit code 1,
    // distinct from the 2 for wrong usage.
    try {
        Generate(argv[1], withSheet ? std::optional<std::filesystem::path>(argv[3]) : std::nullopt);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tintball_gen_sprites: %s\n", e.what());
        return 1;
    }
    return 0;
}

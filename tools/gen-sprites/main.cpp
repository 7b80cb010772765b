// Draws the game's UI sprites into the folder given on the command line (content/sprites), with
// sprites.json beside them; `--sheet FILE` also writes a contact sheet to look them over, and
// `--app-icons FOLDER` the page's home-screen icons (web/icons).

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include "AppIcon.h"
#include "ContactSheet.h"
#include "PngBytes.h"
#include "SpriteList.h"
#include "Sprites.h"
#include "Texels.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The sizes a manifest asks for: a phone's home screen and its splash screen.
constexpr int kAppIconSizes[] = {192, 512};

void GenerateAppIcons(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (int size : kAppIconSizes) {
        gensprites::Canvas icon = gensprites::AppIcon(size);
        gensprites::WriteFile(folder / ("icon-" + std::to_string(size) + ".png"),
                  gensprites::EncodePng(gensprites::StraightTexels(icon), size, size));
    }
}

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

struct Arguments {
    std::filesystem::path Sprites;
    std::optional<std::filesystem::path> Sheet;
    std::optional<std::filesystem::path> AppIcons;
};

// The output folder, then `--sheet FILE` and `--app-icons FOLDER` in any order; none if they are not that.
std::optional<Arguments> Parse(int argc, char** argv) {
    if (argc < 2 || argc % 2 != 0 || argv[1][0] == '-') return std::nullopt;
    Arguments arguments{argv[1], std::nullopt, std::nullopt};
    for (int i = 2; i + 1 < argc; i += 2) {
        std::optional<std::filesystem::path>* given = nullptr;
        if (std::strcmp(argv[i], "--sheet") == 0) given = &arguments.Sheet;
        if (std::strcmp(argv[i], "--app-icons") == 0) given = &arguments.AppIcons;
        if (!given || *given) return std::nullopt;
        *given = argv[i + 1];
    }
    return arguments;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Arguments> arguments = Parse(argc, argv);
    if (!arguments) {
        std::fprintf(stderr,
                     "usage: %s <output folder, e.g. content/sprites> [--sheet <contact sheet.png>] "
                     "[--app-icons <folder, e.g. web/icons>]\n",
                     argv[0]);
        return 2;
    }
    try {
        Generate(arguments->Sprites, arguments->Sheet);
        if (arguments->AppIcons) GenerateAppIcons(*arguments->AppIcons);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tintball_gen_sprites: %s\n", e.what());
        return 1;
    }
    return 0;
}

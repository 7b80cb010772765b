// The level generator. Run by hand after changing a picture or the list of drawings, then commit what
// it writes:
//   tools/gen-levels/regenerate            (builds this, fetches the drawings into its cache, runs it)
//   tintball_gen_levels <content/levels> --drawings <unpacked drawings> [--list <drawings.json>]
//                       [--leave-out <names>] [--preview <folder>] [--sheet <docs/goal-icons.png>]
//     the game's levels: the drawn pictures, then the drawings of drawings.json (or of --list); and the test levels
//     in its test/ folder. `--leave-out` skips the drawings named (those the ball could not finish),
//     `--preview` also draws each level as the game's camera sees it, `--sheet` puts all goal icons on
//     one sheet.
//   tintball_gen_levels --svg <drawing.svg> <catalogue folder> [--name <name>] [--preview <folder>]
//     one level made of one's own drawing, added to (or replaced in) the catalogue in that folder.
#include <cctype>
#include <cstdio>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "DrawingList.h"
#include "LevelGenerator.h"
#include "Pictures.h"
#include "SvgDrawing.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: %s <output folder, e.g. content/levels> --drawings <folder of the drawings' SVG files> "
    "[--list <drawings.json>] [--leave-out <name,name...>] [--preview <folder>] [--sheet <contact sheet.png>]\n"
    "       %s --svg <drawing.svg> <catalogue folder> [--name <level name>] [--preview <folder>]\n";

struct Arguments {
    std::vector<std::string> Positional;
    std::map<std::string, std::string> Options;
};

std::optional<Arguments> Parse(int argc, char** argv) {
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind("--", 0) != 0) {
            arguments.Positional.push_back(a);
            continue;
        }
        if (a != "--drawings" && a != "--list" && a != "--leave-out" && a != "--preview" && a != "--sheet" &&
            a != "--svg" && a != "--name")
            return std::nullopt;
        if (i + 1 == argc || arguments.Options.count(a)) return std::nullopt;
        arguments.Options[a] = argv[++i];
    }
    if (arguments.Positional.size() != 1) return std::nullopt;
    const bool own = arguments.Options.count("--svg");
    if (own == static_cast<bool>(arguments.Options.count("--drawings"))) return std::nullopt;
    for (const char* other : own ? std::vector{"--sheet", "--list", "--leave-out"} : std::vector{"--name"}) {
        if (arguments.Options.count(other)) return std::nullopt;
    }
    return arguments;
}

std::optional<fs::path> Option(const Arguments& arguments, const std::string& name) {
    auto found = arguments.Options.find(name);
    return found == arguments.Options.end() ? std::nullopt : std::optional<fs::path>(found->second);
}

// The drawn pictures, then each listed drawing, read and made into a picture when its turn comes; the
// drawings named in `leftOut` (separated by commas) are not.
std::vector<levelgen::PictureSource> ShippedPictures(const fs::path& drawings, const fs::path& listFile,
                                                     const std::string& leftOut) {
    std::vector<levelgen::PictureSource> pictures = levelgen::LevelGenerator::Ready(levelgen::Pictures());
    const std::string skipped = "," + leftOut + ",";
    for (const levelgen::DrawingList::Drawing& drawing : levelgen::DrawingList::Read(listFile).Drawings) {
        if (skipped.find("," + drawing.Settings.Name + ",") != std::string::npos) continue;
        const fs::path file = drawings / (drawing.CodePoint + ".svg");
        pictures.push_back({drawing.Settings.Name, [file, settings = drawing.Settings] {
                                return levelgen::SvgPicture::Make(levelgen::SvgDrawing::Read(file), settings);
                            }});
    }
    return pictures;
}

int Shipped(const Arguments& arguments) {
    const fs::path folder = arguments.Positional[0];
    const std::optional<fs::path> preview = Option(arguments, "--preview");
    const auto pictures =
        ShippedPictures(*Option(arguments, "--drawings"), Option(arguments, "--list").value_or(TINTBALL_DRAWING_LIST),
                        Option(arguments, "--leave-out").value_or("").string());
    auto outcome =
        levelgen::LevelGenerator::Generate(folder, pictures, {preview, true, Option(arguments, "--sheet")});
    levelgen::LevelGenerator::Generate(folder / "test", levelgen::LevelGenerator::Ready(levelgen::TestPictures()),
                                       {preview ? std::optional(*preview / "test") : std::nullopt, false, std::nullopt});
    std::printf("gen-levels: %zu levels in %s\n", outcome.Written.size(), folder.string().c_str());
    for (const std::string& line : outcome.LeftOut) std::printf("gen-levels: left out %s\n", line.c_str());
    return 0;
}

// A file's name as a level's: lower case, every run of other characters one hyphen ("My Cat.svg": my-cat).
std::string PlainName(const std::string& stem) {
    std::string name;
    for (char c : stem) {
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if ((lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9'))
            name += lower;
        else if (!name.empty() && name.back() != '-')
            name += '-';
    }
    while (!name.empty() && name.back() == '-') name.pop_back();
    return name.substr(0, 40);
}

int Own(const Arguments& arguments) {
    const fs::path svg = *Option(arguments, "--svg");
    const std::string name = Option(arguments, "--name").value_or(PlainName(svg.stem().string())).string();
    try {
        levelgen::SvgDrawing drawing = levelgen::SvgDrawing::Read(svg);
        levelgen::Picture picture = levelgen::SvgPicture::Make(drawing, {name});
        levelgen::LevelGenerator::Add(arguments.Positional[0], picture,
                                      {Option(arguments, "--preview"), false, std::nullopt});
    } catch (const levelgen::SvgRefused& e) {
        std::fprintf(stderr, "tintball_gen_levels: %s is refused: %s\n", svg.string().c_str(), e.what());
        return 1;
    }
    std::printf("gen-levels: level %s added to %s\n", name.c_str(),
                (fs::path(arguments.Positional[0]) / "catalog.json").string().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Arguments> arguments = Parse(argc, argv);
    if (!arguments) {
        std::fprintf(stderr, kUsage, argv[0], argv[0]);
        return 2;
    }
    try {
        return arguments->Options.count("--svg") ? Own(*arguments) : Shipped(*arguments);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tintball_gen_levels: %s\n", e.what());
        return 1;
    }
}

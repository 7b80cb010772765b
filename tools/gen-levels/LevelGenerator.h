#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Picture.h"

namespace levelgen {

struct GeneratorOptions {
    std::optional<std::filesystem::path> Previews;
    // Lines of progress, one per picture, on standard output.
    bool Progress = false;
    // A sheet of all goal icons, in play order.
    std::optional<std::filesystem::path> ContactSheet;
};

// A picture to be made when its level is written, so that only one picture's regions are held at a
// time; `Make` may throw with the reason it cannot be made.
struct PictureSource {
    std::string Name;
    std::function<Picture()> Make;
};

// Writes every picture's model, buffer and goal icon, and the level catalogue that lists them, into
// `folder`. The same pictures always give the same model, buffer and catalogue bytes; the icons are
// drawn on the GPU. Each level is checked as it is written: its model must read back as glTF 2.0 with a
// node per segment, and its goal icon must differ from every icon before it. A picture that cannot be
// built (a segment the ball cannot reach, a region that makes no slab) or fails a check is left out of
// the catalogue and reported by name. With `previews`, each level is also drawn there as the game's
// camera sees it at 540 x 960, unpainted and finished, to judge the pictures by.
class LevelGenerator {
public:
    // A segment counts as fully painted at this share of the texels the ball can paint: the last
    // slivers along the island's rasterised border are not worth chasing.
    static constexpr double kCountedShare = 0.97;
    // Two goal icons whose pixels differ by less than this on average (0 to 255, over all channels) are
    // taken for the same picture.
    static constexpr double kLeastIconDifference = 2;

    using Options = GeneratorOptions;
    struct Outcome {
        std::vector<std::string> Written;
        // "<name>: <why>", one per picture left out.
        std::vector<std::string> LeftOut;
    };

    static Outcome Generate(const std::filesystem::path& folder, const std::vector<PictureSource>& pictures,
                            const Options& options = {});
    // Pictures already made, as sources.
    static std::vector<PictureSource> Ready(std::vector<Picture> pictures);
    // Writes one picture's files into `folder` and puts its entry into the catalogue there (made if
    // missing; an entry for the same model is replaced, else the new one goes last). Throws with the
    // reason when the picture cannot be built.
    static void Add(const std::filesystem::path& folder, const Picture& picture, const Options& options = {});
};

}  // namespace levelgen

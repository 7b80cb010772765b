#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "Picture.h"

namespace levelgen {

// Writes every picture's model, buffer and goal icon, and the level catalogue that lists them, into
// `folder`. The same pictures always give the same model, buffer and catalogue bytes; the icons are
// drawn on the GPU. With `previews`, it also draws each level there as the game's camera sees it at
// 540 x 960, unpainted and finished, to judge the pictures by.
class LevelGenerator {
public:
    // A segment counts as fully painted at this share of the texels the ball can paint: the last
    // slivers along the island's rasterised border are not worth chasing.
    static constexpr double kCountedShare = 0.97;

    static void Generate(const std::filesystem::path& folder, const std::vector<Picture>& pictures,
                         const std::optional<std::filesystem::path>& previews = std::nullopt);
};

}  // namespace levelgen

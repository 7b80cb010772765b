#pragma once

#include <filesystem>
#include <vector>

#include "Picture.h"

namespace levelgen {

// Writes every picture's model, buffer and goal icon, and the level catalogue that lists them, into
// `folder` (content/levels). The same pictures always give the same bytes.
class LevelGenerator {
public:
    // A segment counts as fully painted at this share of the texels its island covers: the last
    // slivers along the island's rasterised border are not worth chasing.
    static constexpr double kCountedShare = 0.97;

    static void Generate(const std::filesystem::path& folder, const std::vector<Picture>& pictures);
};

}  // namespace levelgen

#pragma once

#include <filesystem>

#include "Picture.h"

namespace levelgen {

// The picture seen from above, board edge to board edge, as a square PNG: each slab in its colour with
// a thin ink outline, transparent around the board. A stand-in until icons are rendered from the
// finished pictures.
class GoalIcon {
public:
    static constexpr int kSize = 256;

    static void Write(const std::filesystem::path& file, const Picture& picture);
};

}  // namespace levelgen

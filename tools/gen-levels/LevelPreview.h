#pragma once

#include <filesystem>
#include <vector>

#include "PictureRenderer.h"

namespace levelgen {

// A level as the game's camera shows it on a phone held upright (540 x 960), over the game scene's
// backdrop: to judge at a glance whether a picture reads.
class LevelPreview {
public:
    static constexpr glm::ivec2 kSize{540, 960};

    LevelPreview() : _renderer(kSize) {}
    void Write(const std::filesystem::path& file, const std::vector<PictureRenderer::Part>& parts);

private:
    PictureRenderer _renderer;
};

}  // namespace levelgen

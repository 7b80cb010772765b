#pragma once

#include <cstdint>
#include <vector>

#include "PictureRenderer.h"

namespace levelgen {

// The finished picture seen from straight above, every segment in its colour on the board, as a square
// icon: drawn by the engine at kSupersampling times the size and averaged down in linear light, over a
// soft shadow of the board on a transparent background.
class GoalIcon {
public:
    static constexpr int kSize = 256;
    static constexpr int kSupersampling = 4;
    static constexpr int kFrameSize = kSize * kSupersampling;

    // RGBA, straight alpha, top row first; `renderer` draws frames of kFrameSize x kFrameSize.
    static std::vector<uint8_t> Render(PictureRenderer& renderer,
                                       const std::vector<PictureRenderer::Part>& parts);
};

}  // namespace levelgen

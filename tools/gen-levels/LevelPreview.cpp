#include "LevelPreview.h"

#include "Palette.h"
#include "engine/render/PngFile.h"

namespace levelgen {

void LevelPreview::Write(const std::filesystem::path& file, const std::vector<PictureRenderer::Part>& parts) {
    // The game scene's picture camera: up and behind the board's near edge, looking down the board.
    PictureRenderer::View view{.Position = {0, 13.5f, -7.5f},
                               .Target = {0, 0, -0.3f},
                               .Up = {0, 1, 0},
                               .FieldOfView = 50,
                               .Background = glm::vec4(palette::Backdrop)};
    tb::render::WritePng(file, kSize.x, kSize.y, _renderer.Render(parts, view));
}

}  // namespace levelgen

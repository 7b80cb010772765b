#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace tb {
class ContentRoot;
}

namespace tb::ui {

class GlyphAtlas;

// A font face from a TrueType or OpenType file, measured and rasterised (hinted, 8-bit coverage) by
// FreeType at whole pixel sizes. Its glyph atlas, made on first use, keeps what texts have drawn.
class Font {
public:
    // Pixel measures at one size; the descender is below the baseline and so negative.
    struct Metrics {
        float Ascender = 0;
        float Descender = 0;
        float LineHeight = 0;  // from baseline to baseline
    };
    // A glyph's coverage, rows from the top; Bearing goes from the pen position on the baseline to the
    // bitmap's top-left corner (x right, y up).
    struct Bitmap {
        glm::ivec2 Size{0};
        glm::ivec2 Bearing{0};
        std::vector<uint8_t> Coverage;
    };

    // What texts are set in unless they are given a font.
    static constexpr std::string_view kDefaultName = "DejaVuSans";

    // Reads the file through `root`. Throws a runtime error naming the file when it cannot be read (a
    // ContentError) or is not a font.
    Font(const ContentRoot& root, const std::filesystem::path& file);
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    // `<name>.ttf` from the fonts folder of the current device's content folder (content/fonts), shared
    // while anything holds it.
    static std::shared_ptr<Font> Find(std::string_view name);

    Metrics GetMetrics(int pixelSize) const;
    // The font's glyph for a character; 0, the font's missing-glyph box, when it has none.
    uint32_t GlyphIndex(char32_t character) const;
    // How far the pen moves after the glyph, in pixels.
    float Advance(uint32_t glyph, int pixelSize) const;
    Bitmap Rasterize(uint32_t glyph, int pixelSize) const;
    GlyphAtlas& Atlas();

private:
    struct Face;

    std::unique_ptr<Face> _face;
    std::unique_ptr<GlyphAtlas> _atlas;
};

}  // namespace tb::ui

#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Font.h"

namespace tb::render {
class Texture2D;
}

namespace tb::ui {

// The glyphs of one font that texts have drawn, rasterised once per pixel size and kept in atlas
// pages: textures of white texels whose alpha is the coverage. When a page is full the next glyph
// opens a new one, so glyphs never move and geometry built on them stays valid. Pages need the
// current graphics device.
class GlyphAtlas {
public:
    // Where a glyph's bitmap lies; Page is -1 for a glyph with nothing to draw (a space).
    struct Entry {
        int Page = -1;
        glm::ivec2 Origin{0};  // the bitmap's bottom-left texel in its page
        glm::ivec2 Size{0};
        glm::ivec2 Bearing{0};  // as Font::Bitmap has it
    };

    static constexpr int kPageSize = 512;

    explicit GlyphAtlas(const Font& font);
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;
    ~GlyphAtlas();

    // The glyph at that size, rasterised and placed on first use.
    const Entry& Get(uint32_t glyph, int pixelSize);
    size_t GlyphCount() const { return _entries.size(); }
    int PageCount() const { return static_cast<int>(_pages.size()); }
    const render::Texture2D& PageTexture(int page) const;
    // Sends the pages that gained glyphs since the last upload to the GPU.
    void Upload();

private:
    struct Page;

    Entry Place(const Font::Bitmap& bitmap);
    Page& OpenPage(glm::ivec2 glyphSize);

    const Font& _font;
    std::unordered_map<uint64_t, Entry> _entries;
    std::vector<std::unique_ptr<Page>> _pages;
};

}  // namespace tb::ui

#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <bit>

#include "engine/render/Texture2D.h"

namespace tb::ui {
namespace {

// Empty texels around every glyph, so that filtering never reaches a neighbour.
constexpr int kPadding = 1;

}  // namespace

// Glyphs go in shelves from the bottom-left: along the current shelf, then onto a new one above it.
struct GlyphAtlas::Page {
    int Side;
    std::unique_ptr<render::Texture2D> Texture;
    std::vector<uint8_t> Coverage;  // rows from the bottom, as the texture's texels
    glm::ivec2 Cursor{kPadding};
    int ShelfHeight = 0;
    RectInt Changed;  // the texels written since the last upload

    // White where nothing covers it, so that filtering at a glyph's edge fades its colour, not to black.
    explicit Page(int side)
        : Side(side),
          Texture(std::make_unique<render::Texture2D>(side, side)),
          Coverage(static_cast<size_t>(side) * side, 0) {
        Texture->Fill({1, 1, 1, 0});
        Texture->Apply();
    }

    // Reserves room for a glyph of that size; false when the page has none left.
    bool Reserve(glm::ivec2 size, glm::ivec2& origin) {
        if (Cursor.x + size.x + kPadding > Side) {
            Cursor = {kPadding, Cursor.y + ShelfHeight + kPadding};
            ShelfHeight = 0;
        }
        if (Cursor.x + size.x + kPadding > Side || Cursor.y + size.y + kPadding > Side) return false;
        origin = Cursor;
        Cursor.x += size.x + kPadding;
        ShelfHeight = std::max(ShelfHeight, size.y);
        return true;
    }

    void Write(const Font::Bitmap& bitmap, glm::ivec2 origin) {
        for (int row = 0; row < bitmap.Size.y; ++row) {
            auto from = bitmap.Coverage.begin() + static_cast<ptrdiff_t>(row) * bitmap.Size.x;
            size_t to = static_cast<size_t>(origin.y + bitmap.Size.y - 1 - row) * Side + origin.x;
            std::copy(from, from + bitmap.Size.x, Coverage.begin() + static_cast<ptrdiff_t>(to));
        }
        Changed = Changed.Union({origin.x, origin.y, bitmap.Size.x, bitmap.Size.y});
    }

    // Only what changed: a new glyph costs its own texels, not the page's.
    void Upload() {
        std::vector<glm::vec4> texels(static_cast<size_t>(Changed.Width) * Changed.Height);
        for (int row = 0; row < Changed.Height; ++row) {
            for (int column = 0; column < Changed.Width; ++column) {
                uint8_t cover = Coverage[static_cast<size_t>(Changed.Y + row) * Side + Changed.X + column];
                texels[static_cast<size_t>(row) * Changed.Width + column] = {1, 1, 1, cover / 255.0f};
            }
        }
        Texture->SetPixels(Changed, texels);
        Changed = {};
    }
};

GlyphAtlas::GlyphAtlas(const Font& font) : _font(font) {}

GlyphAtlas::~GlyphAtlas() = default;

const GlyphAtlas::Entry& GlyphAtlas::Get(uint32_t glyph, int pixelSize) {
    uint64_t key = static_cast<uint64_t>(pixelSize) << 32 | glyph;
    if (auto found = _entries.find(key); found != _entries.end()) return found->second;
    return _entries.emplace(key, Place(_font.Rasterize(glyph, pixelSize))).first->second;
}

const render::Texture2D& GlyphAtlas::PageTexture(int page) const { return *_pages.at(page)->Texture; }

void GlyphAtlas::Upload() {
    for (auto& page : _pages) {
        if (!page->Changed.Empty()) page->Upload();
    }
}

GlyphAtlas::Entry GlyphAtlas::Place(const Font::Bitmap& bitmap) {
    Entry entry{-1, glm::ivec2(0), bitmap.Size, bitmap.Bearing};
    if (bitmap.Size.x == 0 || bitmap.Size.y == 0) return entry;
    Page* page = _pages.empty() ? nullptr : _pages.back().get();
    if (!page || !page->Reserve(bitmap.Size, entry.Origin)) {
        page = &OpenPage(bitmap.Size);
        page->Reserve(bitmap.Size, entry.Origin);
    }
    page->Write(bitmap, entry.Origin);
    entry.Page = static_cast<int>(_pages.size()) - 1;
    return entry;
}

GlyphAtlas::Page& GlyphAtlas::OpenPage(glm::ivec2 glyphSize) {
    // A glyph larger than a page gets a page of its own size.
    int needed = std::max(glyphSize.x, glyphSize.y) + 2 * kPadding;
    int side = std::max(kPageSize, static_cast<int>(std::bit_ceil(static_cast<unsigned>(needed))));
    return *_pages.emplace_back(std::make_unique<Page>(side));
}

}  // namespace tb::ui

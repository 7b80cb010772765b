/*
 * Builds the quads of a text from its markup: parsed spans are laid out into glyphs, each glyph
 * gets a quad cut from the font's atlas, and the quads are grouped by page and colour. Indices are
 * collected per batch first, because glyphs of different batches can alternate in the text while a
 * submesh needs one contiguous range.
 */
#include "engine/ui/TextGeometry.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace tb::ui {

bool TextGeometry::Update(Font& font, const std::string& markup, const TextSettings& settings) {
    // The font is compared by address, not by content.
    if (_font == &font && markup == _markup && settings == _settings) return false;
    Rebuild(font, markup, settings);
    // Remembered only once built, so that a build that failed is tried again.
    _font = &font;
    _markup = markup;
    _settings = settings;
    return true;
}

void TextGeometry::Rebuild(Font& font, const std::string& markup, const TextSettings& settings) {
    _mesh.Positions.clear();
    _mesh.UVs.clear();
    _mesh.Indices.clear();
    _mesh.SubMeshes.clear();
    _batches.clear();
    std::vector<RichTextSpan> spans = RichText::Parse(markup);
    TextLayout layout(font, spans, settings);
    GlyphAtlas& atlas = font.Atlas();
    std::vector<std::vector<uint32_t>> indices;  // per batch
    AddGlyphs(layout, atlas, 1.0f / settings.PixelsPerUnit, indices);
    for (const std::vector<uint32_t>& batch : indices) {
        // Start and count: batches of two glyphs and one glyph give {0, 12} and {12, 6}.
        _mesh.SubMeshes.push_back(
            {static_cast<uint32_t>(_mesh.Indices.size()), static_cast<uint32_t>(batch.size())});
        _mesh.Indices.insert(_mesh.Indices.end(), batch.begin(), batch.end());
    }
    atlas.Upload();
    _mesh.MarkChanged();
}

void TextGeometry::AddGlyphs(const TextLayout& layout, GlyphAtlas& atlas, float unitsPerPixel,
                             std::vector<std::vector<uint32_t>>& indices) {
    for (const TextLayout::Glyph& glyph : layout.Glyphs()) {
        const GlyphAtlas::Entry& entry = atlas.Get(glyph.Index, layout.PixelSize());
        if (entry.Page < 0) continue;
        // Bearing.y is the quad's top above the pen. With bearing (1, 10), size (8, 12) and 0.5
        // units per pixel, low lies at pen + (0.5, -1) and high at low + (4, 6).
        glm::vec2 low =
            glyph.Pen + glm::vec2(entry.Bearing.x, entry.Bearing.y - entry.Size.y) * unitsPerPixel;
        glm::vec2 high = low + glm::vec2(entry.Size) * unitsPerPixel;
        // The width divides both coordinates, which relies on square pages.
        float side = static_cast<float>(atlas.PageTexture(entry.Page).Width());
        glm::vec2 uvLow = glm::vec2(entry.Origin) / side,
                  uvHigh = glm::vec2(entry.Origin + entry.Size) / side;
        auto first = static_cast<uint32_t>(_mesh.Positions.size());
        // Corners run bottom-left, top-left, top-right, bottom-right; the UVs and the two
        // triangles below depend on this order.
        _mesh.Positions.insert(_mesh.Positions.end(),
                               {{low, 0}, {low.x, high.y, 0}, {high, 0}, {high.x, low.y, 0}});
        _mesh.UVs.insert(_mesh.UVs.end(), {uvLow, {uvLow.x, uvHigh.y}, uvHigh, {uvHigh.x, uvLow.y}});
        // Not to be held across another BatchFor call, which may grow the outer vector and move
        // its elements.
        std::vector<uint32_t>& batch = indices[BatchFor(entry.Page, glyph.Color, indices)];
        batch.insert(batch.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
}

size_t TextGeometry::BatchFor(int page, const std::optional<glm::vec4>& color,
                              std::vector<std::vector<uint32_t>>& indices) {
    for (size_t i = 0; i < _batches.size(); ++i) {
        if (_batches[i].Page == page && _batches[i].Color == color) return i;
    }
    // Both lists grow together, so that one index serves the batch, its indices and later its
    // submesh.
    _batches.push_back({page, color});
    indices.emplace_back();
    return _batches.size() - 1;
}

}  // namespace tb::ui

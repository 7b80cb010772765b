/*
 * Turns markup into a mesh of glyph quads and keeps it until the font, markup or settings differ.
 * A rebuild parses the markup, lays it out, and adds vertices to the shared mesh but indices to
 * one list per batch; the lists are then joined into submeshes. Batch, index list and submesh with
 * the same number belong together, so their order must not change separately.
 */
#include "engine/ui/TextGeometry.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RichText.h"

namespace tb::ui {

bool TextGeometry::Update(Font& font, const std::string& markup, const TextSettings& settings) {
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
    // The vector may still hold spans of a longer text; only the returned count is passed to the
    // layout.
    size_t spans = RichText::Parse(markup, _spans);
    _layout.Lay(font, std::span(_spans.data(), spans), settings);
    GlyphAtlas& atlas = font.Atlas();
    AddGlyphs(atlas, 1.0f / settings.PixelsPerUnit);
    // Glyphs of different batches can alternate in the text, while a submesh is one unbroken index
    // range. Lists of 12 and 6 indices become the ranges (0, 12) and (12, 6).
    for (size_t i = 0; i < _batches.size(); ++i) {
        const std::vector<uint32_t>& batch = _indices[i];
        _mesh.SubMeshes.push_back(
            {static_cast<uint32_t>(_mesh.Indices.size()), static_cast<uint32_t>(batch.size())});
        _mesh.Indices.insert(_mesh.Indices.end(), batch.begin(), batch.end());
    }
    // Comes after all glyphs have been requested, so one upload serves the whole text.
    atlas.Upload();
    _mesh.MarkChanged();
}

void TextGeometry::AddGlyphs(GlyphAtlas& atlas, float unitsPerPixel) {
    for (const TextLayout::Glyph& glyph : _layout.Glyphs()) {
        const GlyphAtlas::Entry& entry = atlas.Get(glyph.Index, _layout.PixelSize());
        // Skipping a glyph leaves no hole in the spacing, since the layout has already fixed the
        // pen positions.
        if (entry.Page < 0) continue;
        // The bearing's y leads from the baseline to the glyph's top, hence the height taken off.
        // Bearing (1, 9) and size (6, 12) at 0.5 units per pixel put low at pen + (0.5, -1.5) and
        // high 3 by 6 units beyond it.
        glm::vec2 low =
            glyph.Pen + glm::vec2(entry.Bearing.x, entry.Bearing.y - entry.Size.y) * unitsPerPixel;
        glm::vec2 high = low + glm::vec2(entry.Size) * unitsPerPixel;
        // One side divides both coordinates, which relies on square atlas pages.
        float side = static_cast<float>(atlas.PageTexture(entry.Page).Width());
        glm::vec2 uvLow = glm::vec2(entry.Origin) / side,
                  uvHigh = glm::vec2(entry.Origin + entry.Size) / side;
        auto first = static_cast<uint32_t>(_mesh.Positions.size());
        _mesh.Positions.insert(_mesh.Positions.end(),
                               {{low, 0}, {low.x, high.y, 0}, {high, 0}, {high.x, low.y, 0}});
        _mesh.UVs.insert(_mesh.UVs.end(), {uvLow, {uvLow.x, uvHigh.y}, uvHigh, {uvHigh.x, uvLow.y}});
        std::vector<uint32_t>& batch = BatchFor(entry.Page, glyph.Color);
        batch.insert(batch.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
}

// The reference holds only until the next call, which may grow _indices and move the lists.
std::vector<uint32_t>& TextGeometry::BatchFor(int page, const std::optional<glm::vec4>& color) {
    for (size_t i = 0; i < _batches.size(); ++i) {
        if (_batches[i].Page == page && _batches[i].Color == color) return _indices[i];
    }
    _batches.push_back({page, color});
    if (_indices.size() < _batches.size()) _indices.emplace_back();
    std::vector<uint32_t>& batch = _indices[_batches.size() - 1];
    // A reused list still carries the indices of an earlier build.
    batch.clear();
    return batch;
}

}  // namespace tb::ui

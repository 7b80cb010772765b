#include "AssetPacks/InkSystem/Scripts/MaskCoverage.h"

#include <algorithm>

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

using tb::render::RenderTexture;

void MaskCoverage::MarkChanged(tb::RectInt texels) {
    if (_all) return;
    texels = texels.Intersect({0, 0, _size.x, _size.y});
    if (texels.Empty()) return;
    int first = texels.X / kTile, last = (texels.XMax() - 1) / kTile;
    for (int row = texels.Y / kTile; row <= (texels.YMax() - 1) / kTile; ++row) {
        Span& span = _changed[row];
        span = span.First > span.Last ? Span{first, last}
                                      : Span{std::min(span.First, first), std::max(span.Last, last)};
    }
}

int MaskCoverage::Count(RenderTexture& mask, tb::render::Texture2D& readback) {
    glm::ivec2 size(mask.Width(), mask.Height());
    if (size != _size) Resize(size);
    if (_all) {
        std::fill(_changed.begin(), _changed.end(), Span{0, _tiles.x - 1});
        _all = false;
    }
    RenderTexture* active = RenderTexture::Active();
    RenderTexture::SetActive(&mask);
    // One read per row of tiles, over its changed columns.
    for (int row = 0; row < _tiles.y; ++row) {
        Span span = _changed[row];
        if (span.First > span.Last) continue;
        int x = span.First * kTile, y = row * kTile;
        int width = std::min((span.Last + 1) * kTile, _size.x) - x, height = std::min(kTile, _size.y - y);
        readback.ReadPixels(x, y, width, height, x, y);
        CountRow(row, readback);
        _changed[row] = Span{};
    }
    RenderTexture::SetActive(active);
    return _total;
}

void MaskCoverage::Resize(glm::ivec2 texels) {
    _size = texels;
    _tiles = (texels + kTile - 1) / kTile;
    _counts.assign(static_cast<size_t>(_tiles.x) * _tiles.y, 0);
    _changed.assign(_tiles.y, Span{});
    _total = 0;
    _all = true;
}

void MaskCoverage::CountRow(int row, const tb::render::Texture2D& readback) {
    const Span span = _changed[row];
    std::span<const uint32_t> words = readback.GetRawTextureData<uint32_t>();
    // Alpha is the highest byte of a little-endian RGBA word, the lowest of an ARGB one.
    const int alpha = readback.Format() == tb::render::TextureFormat::ARGB32 ? 0 : 24;
    int y0 = row * kTile, y1 = std::min(y0 + kTile, _size.y);
    for (int column = span.First; column <= span.Last; ++column) {
        int x0 = column * kTile, x1 = std::min(x0 + kTile, _size.x);
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            const uint32_t* line = &words[static_cast<size_t>(y) * readback.Width()];
            for (int x = x0; x < x1; ++x) count += ((line[x] >> alpha) & 0xff) != 0;
        }
        int& tile = _counts[static_cast<size_t>(row) * _tiles.x + column];
        _total += count - tile;
        tile = count;
    }
}

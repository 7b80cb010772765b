/*
 * Keeps a running count of the painted texels of a mask by recounting only the tiles that may have
 * changed. Marks gather into one bounding rectangle of tiles; Count reads that rectangle back,
 * recounts its tiles, corrects the total by their differences and copies the texels to a CPU-side
 * image. A new mask size discards the counts and makes the next count cover everything.
 */
#include "AssetPacks/InkSystem/Scripts/MaskCoverage.h"

#include <algorithm>

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

using tb::render::RenderTexture;

namespace {

// The painted texels of one line of a tile; a whole tile's line has a fixed length the compiler can
// unroll into vector operations.
template <int Width>
int CountLine(const uint32_t* line, uint32_t alpha) {
    int count = 0;
    for (int x = 0; x < Width; ++x) count += (line[x] & alpha) != 0;
    return count;
}

int CountLine(const uint32_t* line, int width, uint32_t alpha) {
    // Tiles cut short by the mask's right edge take the general loop below.
    if (width == MaskCoverage::kTile) return CountLine<MaskCoverage::kTile>(line, alpha);
    int count = 0;
    for (int x = 0; x < width; ++x) count += (line[x] & alpha) != 0;
    return count;
}

}  // namespace

void MaskCoverage::MarkChanged(tb::RectInt texels) {
    if (_all) return;
    texels = texels.Intersect({0, 0, _size.x, _size.y});
    if (texels.Empty()) return;
    // The last texel's tile is found first, then one is added for the exclusive end: texels 10 to
    // 19 give tiles 0 to 2, that is tiles 0 and 1. Marks far apart also take in the tiles between
    // them.
    _changed = _changed.Union(tb::RectInt::FromCorners(texels.X / kTile, texels.Y / kTile,
                                                       (texels.XMax() - 1) / kTile + 1,
                                                       (texels.YMax() - 1) / kTile + 1));
}

int MaskCoverage::Count(RenderTexture& mask, tb::render::Texture2D& readback) {
    glm::ivec2 size(mask.Width(), mask.Height());
    if (size != _size) Resize(size);
    // Resize sets _all, so the size check has to come before this.
    if (_all) _changed = {0, 0, _tiles.x, _tiles.y};
    _all = false;
    if (_changed.Empty()) return _total;
    // One read: a read of its own per row of tiles costs more than the few texels between them.
    tb::RectInt texels = tb::RectInt::FromCorners(_changed.X * kTile, _changed.Y * kTile,
                                                  std::min(_changed.XMax() * kTile, _size.x),
                                                  std::min(_changed.YMax() * kTile, _size.y));
    // The read takes its pixels from the active target, so the caller's target is put back
    // afterwards.
    RenderTexture* active = RenderTexture::Active();
    RenderTexture::SetActive(&mask);
    readback.ReadPixels(texels.X, texels.Y, texels.Width, texels.Height, texels.X, texels.Y);
    RenderTexture::SetActive(active);
    CountTiles(_changed, readback);
    KeepTexels(texels, readback);
    // Cleared last: if the read throws, the tiles stay due for the next count.
    _changed = {};
    return _total;
}

void MaskCoverage::KeepTexels(tb::RectInt texels, const tb::render::Texture2D& readback) {
    // New entries need no care, as the first count after a size change copies the whole mask.
    _texels.resize(static_cast<size_t>(_size.x) * _size.y);
    const uint32_t* words = readback.GetRawTextureData<uint32_t>().data();
    const size_t stride = static_cast<size_t>(readback.Width());
    for (int y = texels.Y; y < texels.YMax(); ++y) {
        const uint32_t* line = words + y * stride + texels.X;
        std::copy(line, line + texels.Width, _texels.begin() + (static_cast<ptrdiff_t>(y) * _size.x + texels.X));
    }
}

void MaskCoverage::Resize(glm::ivec2 texels) {
    _size = texels;
    // Rounds up, so a width of 100 texels gives 7 tiles, the last 4 texels wide.
    _tiles = (texels + kTile - 1) / kTile;
    _counts.assign(static_cast<size_t>(_tiles.x) * _tiles.y, 0);
    _total = 0;
    _all = true;
}

void MaskCoverage::CountTiles(tb::RectInt tiles, const tb::render::Texture2D& readback) {
    const uint32_t* words = readback.GetRawTextureData<uint32_t>().data();
    // Alpha is the highest byte of a little-endian RGBA word, the lowest of an ARGB one.
    const uint32_t alpha = readback.Format() == tb::render::TextureFormat::ARGB32 ? 0x000000ffu : 0xff000000u;
    const size_t stride = static_cast<size_t>(readback.Width());
    for (int row = tiles.Y; row < tiles.YMax(); ++row) {
        int y0 = row * kTile, y1 = std::min(y0 + kTile, _size.y);
        for (int column = tiles.X; column < tiles.XMax(); ++column) {
            int x0 = column * kTile, width = std::min(kTile, _size.x - x0);
            int count = 0;
            for (int y = y0; y < y1; ++y) count += CountLine(words + y * stride + x0, width, alpha);
            int& tile = _counts[static_cast<size_t>(row) * _tiles.x + column];
            // The total stays the sum of the tile counts: a tile going from 40 to 55 adds 15, and
            // recounting an unchanged one adds nothing.
            _total += count - tile;
            tile = count;
        }
    }
}

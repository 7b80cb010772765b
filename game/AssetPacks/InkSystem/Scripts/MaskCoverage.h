#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/RectInt.h"

namespace tb::render {
class RenderTexture;
class Texture2D;
}  // namespace tb::render

// The number of painted texels (alpha not zero) of one surface's mask, kept per tile of kTile x kTile
// texels together with the tiles changed since they were last counted, so that a count reads back from
// the GPU only the rectangle of tiles that may have changed. Whoever changes the mask says where, or
// that all of it may have changed; a new coverage counts everything once.
class MaskCoverage {
public:
    static constexpr int kTile = 16;

    void MarkChanged(tb::RectInt texels);
    void MarkAllChanged() { _all = true; }

    // The painted texels of `mask`, reading the changed tiles into `readback` (the mask's size) at the
    // same place, in one read that waits for the GPU. With nothing changed nothing is read.
    int Count(tb::render::RenderTexture& mask, tb::render::Texture2D& readback);
    // The mask as the counts have read it, in the readback's texel words row by row from the bottom; empty
    // before the first count.
    // What a lost GPU context takes with it is drawn back from here.
    std::span<const uint32_t> Texels() const { return _texels; }

private:
    void Resize(glm::ivec2 texels);
    void CountTiles(tb::RectInt tiles, const tb::render::Texture2D& readback);
    void KeepTexels(tb::RectInt texels, const tb::render::Texture2D& readback);

    glm::ivec2 _size{0};
    glm::ivec2 _tiles{0};
    std::vector<int> _counts;
    std::vector<uint32_t> _texels;
    tb::RectInt _changed;  // in tiles
    int _total = 0;
    bool _all = true;
};

/*
 * Converts between the premultiplied canvas and the 8-bit straight-alpha texels that a PNG holds.
 * On the way out, visible texels are divided by their alpha and marked as known, then their
 * colours spread ring by ring into the transparent ones, whose alpha stays 0. The way back
 * multiplies by alpha again, so those hidden colours vanish.
 */
#include "Texels.h"

#include <algorithm>
#include <cmath>

namespace gensprites {
namespace {

uint8_t Byte(double value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); }

// Works directly on the caller's texel array, which must outlive it; Known holds one flag per
// texel.
struct Bleed {
    int Width;
    int Height;
    std::vector<uint8_t>& Texels;
    std::vector<bool> Known;

    // Gives every unknown texel that touches known ones their mean colour; false once nothing is left to do.
    bool Grow() {
        // Results are collected first and applied after the scan, so a pass grows by exactly one
        // texel whatever the scan order. Entry i of `reached` owns bytes 3i to 3i + 2 of
        // `colours`.
        std::vector<size_t> reached;
        std::vector<uint8_t> colours;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                if (!Known[Index(x, y)] && MeanOfKnownNeighbours(x, y, colours)) reached.push_back(Index(x, y));
        for (size_t i = 0; i < reached.size(); ++i) {
            std::copy_n(colours.begin() + static_cast<long>(3 * i), 3, Texels.begin() + static_cast<long>(4 * reached[i]));
            Known[reached[i]] = true;
        }
        return !reached.empty();
    }

    bool MeanOfKnownNeighbours(int x, int y, std::vector<uint8_t>& colours) const {
        int sum[3] = {0, 0, 0}, count = 0;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= Width || ny >= Height || !Known[Index(nx, ny)]) continue;
                for (int c = 0; c < 3; ++c) sum[c] += Texels[4 * Index(nx, ny) + static_cast<size_t>(c)];
                ++count;
            }
        }
        if (count == 0) return false;
        // Adding half the count rounds to the nearest value: a sum of 5 over 2 neighbours gives 3.
        for (int c = 0; c < 3; ++c) colours.push_back(static_cast<uint8_t>((sum[c] + count / 2) / count));
        return true;
    }

    size_t Index(int x, int y) const { return static_cast<size_t>(y) * Width + x; }
};

}  // namespace

std::vector<uint8_t> StraightTexels(const Canvas& canvas) {
    int width = canvas.Width(), height = canvas.Height();
    // A canvas with nothing visible stays white, as there is no colour to spread.
    std::vector<uint8_t> texels(static_cast<size_t>(width) * height * 4, 255);
    Bleed bleed{width, height, texels, std::vector<bool>(texels.size() / 4)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Rgba p = canvas.At(x, y);
            uint8_t* texel = &texels[4 * bleed.Index(x, y)];
            texel[3] = Byte(p.A);
            // Tests the rounded byte, not p.A: an alpha of 0.001 becomes 0 and takes its colour
            // from neighbours. This also keeps the divisions below away from zero.
            if (texel[3] == 0) continue;
            texel[0] = Byte(p.R / p.A);
            texel[1] = Byte(p.G / p.A);
            texel[2] = Byte(p.B / p.A);
            bleed.Known[bleed.Index(x, y)] = true;
        }
    }
    while (bleed.Grow()) {
    }
    return texels;
}

Canvas FromStraightTexels(const std::vector<uint8_t>& texels, int width, int height) {
    Canvas canvas(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t* t = &texels[4 * (static_cast<size_t>(y) * width + x)];
            canvas.Set(x, y, Premultiplied({t[0] / 255.0, t[1] / 255.0, t[2] / 255.0, t[3] / 255.0}));
        }
    }
    return canvas;
}

}  // namespace gensprites

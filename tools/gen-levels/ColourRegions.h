#pragma once

#include <vector>

#include "DrawingRaster.h"

namespace levelgen {

// A drawing's visible colours as regions of its raster, ready to become segments: shapes whose colours
// lie within `MergeBelow` of each other (CIE76 distance in Lab) are one colour; parts of a colour
// narrower than `LeastWidth` pixels, or islands smaller than `LeastArea` square pixels, go to the colour
// (or the empty background) nearest to them, until none is left. A colour left with no pixels is gone.
class ColourRegions {
public:
    struct Tuning {
        double MergeBelow;
        double LeastWidth;
        double LeastArea;
    };
    struct Colour {
        glm::dvec3 Rgb;  // sRGB, 0 to 1: the colour of the largest shape that has it
        size_t Pixels = 0;
        // Where it lies in the drawing's stack: the mean of its pixels' shape indices.
        double Stacking = 0;
    };

    ColourRegions(const SvgDrawing& drawing, const DrawingRaster& raster, const Tuning& tuning);

    const std::vector<Colour>& Colours() const { return _colours; }
    // Per pixel of the raster, the index of its colour, or -1 for the empty background.
    const std::vector<int>& Labels() const { return _labels; }
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    void Merge(const SvgDrawing& drawing, const DrawingRaster& raster, double mergeBelow);
    // Marks the pixels of each colour that are too thin or too small; returns whether any were.
    bool Trim(std::vector<bool>& loose, const Tuning& tuning) const;
    void Reassign(const std::vector<bool>& loose);
    void Count(const DrawingRaster& raster);

    int _width, _height;
    std::vector<Colour> _colours;
    std::vector<int> _labels;
};

}  // namespace levelgen

#pragma once

#include <vector>

#include "SvgDrawing.h"

namespace levelgen {

// A drawing rasterised with cairo, without anti-aliasing: each pixel holds the index of the topmost of
// the drawing's shapes that covers its centre, or -1 where none does, so what lies on top hides what
// lies below exactly. The pixels cover the drawing's extent at `pixelsPerUnit`, with a pixel of margin
// all round; pixel (i, j) is centred at drawing point Low - 1 + (i + 0.5, j + 0.5) / pixelsPerUnit.
class DrawingRaster {
public:
    DrawingRaster(const SvgDrawing& drawing, double pixelsPerUnit);

    int Width() const { return _width; }
    int Height() const { return _height; }
    int At(int i, int j) const { return _top[static_cast<size_t>(j) * _width + i]; }
    const std::vector<int>& Pixels() const { return _top; }
    // The drawing point at a pixel's centre.
    glm::dvec2 Centre(int i, int j) const { return _origin + (glm::dvec2(i, j) + 0.5) / _pixelsPerUnit; }

private:
    int _width, _height;
    double _pixelsPerUnit;
    glm::dvec2 _origin;
    std::vector<int> _top;
};

}  // namespace levelgen

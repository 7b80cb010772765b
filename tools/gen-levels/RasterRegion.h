#pragma once

#include <memory>
#include <vector>

#include "Shape.h"
#include "engine/core/Math.h"

namespace levelgen {

// A region given as marked pixels, as a shape on the board: the signed distance to the boundary between
// marked and unmarked pixel centres (less half a pixel, so that a lone pixel has its own width), in
// board units, read between pixel centres bilinearly; past the pixels the distance grows with the way
// out. Pixel (i, j) is centred at board point `corner` + (i + 0.5, -(j + 0.5)) * `pixel`: rows run down
// the picture.
class RasterRegion {
public:
    RasterRegion(const std::vector<bool>& marked, int width, int height, glm::dvec2 corner, double pixel);

    gensprites::Shape Shape() const;

private:
    struct Field {
        int Width, Height;
        glm::dvec2 Corner;
        double Pixel;
        std::vector<float> Distance;

        double At(glm::dvec2 board) const;
    };
    std::shared_ptr<const Field> _field;
};

}  // namespace levelgen

#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace levelgen {

// An SVG file the importer will not make a picture of, with one line that says why.
class SvgRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A flat SVG drawing as its filled shapes, read with SVG++: each visible shape's outline (transforms
// applied, basic shapes, quadratic curves and arcs turned into cubic curves) in the drawing's own
// coordinates, its flat colour, in the order they are drawn. Gradients, patterns, text, images, clip
// paths, masks and shapes that are not fully opaque are refused (SvgRefused); so is a drawing without
// a size.
class SvgDrawing {
public:
    enum class Step { Move, Line, Cubic, Close };
    struct Command {
        Step Kind;
        // Move and Line use the last point; Cubic all three (two controls, then the end).
        glm::dvec2 Points[3];
    };
    struct Shape {
        glm::dvec3 Color;  // sRGB, 0 to 1
        std::vector<Command> Path;
        bool EvenOdd = false;
        // A stroke is drawn as a line of this width (in drawing units) along the path; 0 for a fill.
        double StrokeWidth = 0;
    };

    static SvgDrawing Read(const std::filesystem::path& file);
    static SvgDrawing Parse(const std::string& text);

    // The drawing's extent: its viewBox, or 0, 0 and its width and height.
    glm::dvec2 Low{0}, Size{0};
    std::vector<Shape> Shapes;
};

}  // namespace levelgen

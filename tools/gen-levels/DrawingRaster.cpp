/*
 * Finds which shape lies on top at each pixel by painting the shapes in order with Cairo, each in
 * a flat colour that encodes its index, and reading the colours back as numbers. Later shapes
 * overwrite earlier ones, so what remains is the topmost index, or -1 where nothing was painted.
 * This works only while each pixel holds one unmixed colour.
 */
#include "DrawingRaster.h"

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace levelgen {
namespace {

// Shape k is drawn in the colour k + 1, so that 0 (transparent black) stays "no shape".
constexpr int kMostShapes = 0xFFFFFF - 1;

// The end point of a move, line or curve is in `Points[2]`; the first two are a curve's control
// points.
void Trace(cairo_t* cairo, const SvgDrawing::Shape& shape) {
    cairo_new_path(cairo);
    for (const SvgDrawing::Command& c : shape.Path) {
        switch (c.Kind) {
            case SvgDrawing::Step::Move: cairo_move_to(cairo, c.Points[2].x, c.Points[2].y); break;
            case SvgDrawing::Step::Line: cairo_line_to(cairo, c.Points[2].x, c.Points[2].y); break;
            case SvgDrawing::Step::Cubic:
                cairo_curve_to(cairo, c.Points[0].x, c.Points[0].y, c.Points[1].x, c.Points[1].y, c.Points[2].x,
                               c.Points[2].y);
                break;
            case SvgDrawing::Step::Close: cairo_close_path(cairo); break;
        }
    }
}

}  // namespace

DrawingRaster::DrawingRaster(const SvgDrawing& drawing, double pixelsPerUnit)
    : _width(static_cast<int>(std::ceil(drawing.Size.x * pixelsPerUnit)) + 2),
      _height(static_cast<int>(std::ceil(drawing.Size.y * pixelsPerUnit)) + 2),
      _pixelsPerUnit(pixelsPerUnit),
      _origin(drawing.Low - 1.0 / pixelsPerUnit) {
    if (drawing.Shapes.size() > kMostShapes) throw SvgRefused("it has too many shapes");
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, _width, _height), cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cairo(cairo_create(surface.get()), cairo_destroy);
    // `cairo_create` on a failed surface returns a context in an error state, so this one check
    // covers both.
    if (cairo_status(cairo.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot rasterise a drawing of " + std::to_string(_width) + " x " +
                                 std::to_string(_height) + " pixels");
    // Smoothed edges would blend two numbers into a third: halfway between 2 and 4 lies 3, a
    // different shape. Hence no antialiasing, and a source operator that replaces pixels.
    cairo_set_antialias(cairo.get(), CAIRO_ANTIALIAS_NONE);
    cairo_set_operator(cairo.get(), CAIRO_OPERATOR_SOURCE);
    cairo_scale(cairo.get(), pixelsPerUnit, pixelsPerUnit);
    // A point p lands at (p - origin) times the scale, so the drawing's low corner falls at pixel
    // (1, 1), leaving a margin of one pixel before it.
    cairo_translate(cairo.get(), -_origin.x, -_origin.y);
    for (size_t k = 0; k < drawing.Shapes.size(); ++k) {
        const SvgDrawing::Shape& shape = drawing.Shapes[k];
        const unsigned id = static_cast<unsigned>(k) + 1;
        // Shape 299 has the number 300, which splits into red 0, green 1 and blue 44; reading back
        // gives 256 + 44 - 1 = 299.
        cairo_set_source_rgb(cairo.get(), (id >> 16) / 255.0, ((id >> 8) & 255) / 255.0, (id & 255) / 255.0);
        Trace(cairo.get(), shape);
        if (shape.StrokeWidth > 0) {
            // The width is in drawing units, and the scale set above turns it into pixels.
            cairo_set_line_width(cairo.get(), shape.StrokeWidth);
            cairo_stroke(cairo.get());
        } else {
            cairo_set_fill_rule(cairo.get(), shape.EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
            cairo_fill(cairo.get());
        }
    }
    cairo_surface_flush(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    _top.resize(static_cast<size_t>(_width) * _height);
    for (int j = 0; j < _height; ++j) {
        for (int i = 0; i < _width; ++i) {
            uint32_t pixel;
            // Cairo stores a pixel as a 32-bit number in the machine's own byte order, so copying
            // it whole works on any platform; the mask then drops alpha. Rows are `stride` bytes
            // apart, which may exceed four times the width.
            std::memcpy(&pixel, data + static_cast<size_t>(j) * stride + 4 * static_cast<size_t>(i), 4);
            _top[static_cast<size_t>(j) * _width + i] = static_cast<int>(pixel & 0xFFFFFF) - 1;
        }
    }
}

}  // namespace levelgen

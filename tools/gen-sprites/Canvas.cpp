/*
 * Rasterises shapes, given as signed distances, into premultiplied RGBA texels. Coverage turns a
 * distance into an antialiased weight, which Fill, Erase and ClipTo use to blend, cut or keep
 * texels. AddShadow works from the alpha already on the canvas, so it belongs after the drawing
 * that casts the shadow. Draw and Reduced combine or shrink finished canvases.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace gensprites {
namespace {

// A sigma of 2 gives a radius of 6 and 13 weights. Sigma must be above 0, as the exponent divides
// by its square.
std::vector<double> GaussianKernel(double sigma) {
    int radius = Canvas::BlurRadius(sigma);
    std::vector<double> kernel(static_cast<size_t>(2 * radius + 1));
    double sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        double weight = std::exp(-0.5 * i * i / (sigma * sigma));
        kernel[static_cast<size_t>(i + radius)] = weight;
        sum += weight;
    }
    // With a sum of 1 the blur keeps the alpha of wide even areas.
    for (double& weight : kernel) weight /= sum;
    return kernel;
}

// One pass of a separable blur: texel i of line l sits at l * across + i * along. Outside is empty.
std::vector<double> BlurPass(const std::vector<double>& in, int count, int lines, int along, int across,
                             const std::vector<double>& kernel) {
    int radius = static_cast<int>(kernel.size() / 2);
    std::vector<double> out(in.size());
    for (int line = 0; line < lines; ++line) {
        for (int i = 0; i < count; ++i) {
            double sum = 0;
            for (int k = -radius; k <= radius; ++k) {
                int j = i + k;
                // The weights that fall outside are not shared among the rest, so a silhouette
                // touching the canvas edge fades there.
                if (j < 0 || j >= count) continue;
                sum += kernel[static_cast<size_t>(k + radius)] * in[static_cast<size_t>(line * across + j * along)];
            }
            out[static_cast<size_t>(line * across + i * along)] = sum;
        }
    }
    return out;
}

}  // namespace

Canvas::Canvas(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<size_t>(width) * height) {}

int Canvas::BlurRadius(double sigma) { return static_cast<int>(std::ceil(3 * sigma)); }

double Canvas::Coverage(const Shape& shape, int x, int y) {
    // The distance is taken at the texel's centre and is negative inside: an edge through the
    // centre gives 0.5, a distance of -0.2 gives 0.7, and half a texel inside gives 1.
    return std::clamp(0.5 - shape({x + 0.5, y + 0.5}), 0.0, 1.0);
}

void Canvas::Fill(const Shape& shape, const Paint& paint, double opacity) {
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            double cover = Coverage(shape, x, y) * opacity;
            if (cover <= 0) continue;
            Rgba source = paint({x + 0.5, y + 0.5}) * cover;
            Rgba& target = _pixels[Index(x, y)];
            // Source-over for premultiplied colours: `paint` must return premultiplied values, and
            // scaling all four channels by the cover keeps them so.
            target = source + target * (1 - source.A);
        }
    }
}

void Canvas::Erase(const Shape& shape) {
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) _pixels[Index(x, y)] = _pixels[Index(x, y)] * (1 - Coverage(shape, x, y));
}

void Canvas::ClipTo(const Shape& shape) {
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) _pixels[Index(x, y)] = _pixels[Index(x, y)] * Coverage(shape, x, y);
}

void Canvas::Draw(const Canvas& layer, int x, int y, Rgba tint) {
    for (int ly = 0; ly < layer._height; ++ly) {
        for (int lx = 0; lx < layer._width; ++lx) {
            int tx = x + lx, ty = y + ly;
            // Parts of the layer beyond this canvas are dropped, so x and y may be negative.
            if (tx < 0 || ty < 0 || tx >= _width || ty >= _height) continue;
            Rgba s = layer.At(lx, ly);
            // The layer is premultiplied but the tint is straight, so the colours take the tint's
            // alpha as well. Half-opaque white (0.5 in all channels) under a tint of {1, 0, 0,
            // 0.5} becomes {0.25, 0, 0, 0.25}.
            Rgba source{s.R * tint.R * tint.A, s.G * tint.G * tint.A, s.B * tint.B * tint.A, s.A * tint.A};
            Rgba& target = _pixels[Index(tx, ty)];
            target = source + target * (1 - source.A);
        }
    }
}

std::vector<double> Canvas::BlurredAlpha(int drop, double sigma) const {
    std::vector<double> alpha(_pixels.size());
    // Starts at `drop` so that y - drop stays inside the image; the rows above stay empty. `drop`
    // must not be negative.
    for (int y = drop; y < _height; ++y)
        for (int x = 0; x < _width; ++x) alpha[Index(x, y)] = _pixels[Index(x, y - drop)].A;
    std::vector<double> kernel = GaussianKernel(sigma);
    // The first pass blurs along rows; the second swaps the two strides and blurs its result along
    // columns.
    std::vector<double> rows = BlurPass(alpha, _width, _height, 1, _width, kernel);
    return BlurPass(rows, _height, _width, _width, 1, kernel);
}

void Canvas::AddShadow(const ShadowStyle& style) {
    // The whole blurred silhouette is taken before a texel changes, so the loop below can write in
    // place.
    std::vector<double> shadow = BlurredAlpha(style.Drop, style.Blur);
    Rgba colour = Premultiplied(style.Colour);
    for (size_t i = 0; i < _pixels.size(); ++i) {
        Rgba& target = _pixels[i];
        // Goes underneath: an opaque texel takes no shadow, one with alpha 0.25 takes three
        // quarters of it.
        target = target + colour * (shadow[i] * (1 - target.A));
    }
}

Canvas Canvas::Reduced(int factor) const {
    // Whole blocks only: a width of 130 with factor 4 gives 32 texels and leaves the last 2
    // columns out.
    Canvas out(_width / factor, _height / factor);
    double share = 1.0 / (factor * factor);
    for (int y = 0; y < out._height; ++y) {
        for (int x = 0; x < out._width; ++x) {
            Rgba sum;
            for (int by = 0; by < factor; ++by)
                for (int bx = 0; bx < factor; ++bx) sum = sum + At(x * factor + bx, y * factor + by);
            // Averaging premultiplied texels keeps the hidden colour of transparent ones from
            // tinting the edges.
            out.Set(x, y, sum * share);
        }
    }
    return out;
}

}  // namespace gensprites

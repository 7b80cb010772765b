#pragma once

#include <vector>

#include "Paint.h"
#include "Rgba.h"
#include "Shape.h"

namespace gensprites {

struct ShadowStyle {
    int Drop;     // texels the shadow falls below its shape
    double Blur;  // Gaussian sigma in texels
    Rgba Colour;  // straight colour; its alpha scales the shadow
};

// A premultiplied RGBA image, top row first, that shapes are painted onto in layers.
class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    Rgba At(int x, int y) const { return _pixels[Index(x, y)]; }
    void Set(int x, int y, Rgba premultiplied) { _pixels[Index(x, y)] = premultiplied; }

    // Paints `paint` over what is there, wherever `shape` covers a texel.
    void Fill(const Shape& shape, const Paint& paint, double opacity = 1);
    // Clears what `shape` covers, as a mask cut out of the layers below.
    void Erase(const Shape& shape);
    // Keeps only what `shape` covers.
    void ClipTo(const Shape& shape);
    // Lays `layer`, tinted (multiplied) by a straight colour, over this canvas with its top-left at (x, y).
    void Draw(const Canvas& layer, int x, int y, Rgba tint = {1, 1, 1, 1});
    // Slips a blurred, dropped, coloured copy of this canvas's own silhouette underneath it.
    void AddShadow(const ShadowStyle& style);
    // A copy `factor` times smaller, each texel the mean of the block it stands for.
    Canvas Reduced(int factor) const;

    static double Coverage(const Shape& shape, int x, int y);
    // Texels a blur of `sigma` reaches on each side.
    static int BlurRadius(double sigma);

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * _width + x; }
    std::vector<double> BlurredAlpha(int drop, double sigma) const;

    int _width;
    int _height;
    std::vector<Rgba> _pixels;
};

}  // namespace gensprites

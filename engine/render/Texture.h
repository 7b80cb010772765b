#pragma once

#include "engine/core/Trackable.h"

namespace tb::render {

enum class FilterMode { Point, Bilinear };

// A 2D texture on the GPU: a render texture or a CPU-side texture. Edges clamp; no mipmaps.
class Texture : public Trackable {
public:
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    virtual ~Texture() = default;

    int Width() const { return _width; }
    int Height() const { return _height; }
    FilterMode GetFilterMode() const { return _filter; }
    void SetFilterMode(FilterMode mode);

    // The GL texture name; 0 while the texture holds no GPU memory.
    virtual unsigned NativeHandle() const = 0;

protected:
    Texture(int width, int height);
    // Gives the GL texture the current filter mode, after (re)creating it.
    virtual void ApplyFilter() const;

private:
    int _width;
    int _height;
    FilterMode _filter = FilterMode::Bilinear;
};

}  // namespace tb::render

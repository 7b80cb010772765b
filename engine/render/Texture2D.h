#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/RectInt.h"
#include "engine/render/GpuResource.h"
#include "engine/render/Texture.h"

namespace tb::render {

// Byte order of a texel in CPU memory.
enum class TextureFormat {
    RGBA32,  // R, G, B, A
    ARGB32,  // A, R, G, B
};

// A texture with a CPU copy of its texels (8 bits per channel). Edits of the CPU copy reach the GPU on
// Apply; ReadPixels copies from the active render target into the CPU copy.
class Texture2D : public Texture, private GpuResource {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);
    ~Texture2D() override;

    TextureFormat Format() const { return _format; }
    // Texels row by row from the bottom row, as colours from 0 to 1.
    std::vector<glm::vec4> GetPixels() const;
    // Needs exactly Width() x Height() colours; values are clamped to 0..1.
    void SetPixels(std::span<const glm::vec4> colors);
    // Every texel set to `color` (clamped to 0..1): SetPixels of a uniform image, without one.
    void Fill(glm::vec4 color);
    // The texels of `region` (inside the texture) from `colors`, row by row from its bottom row, and
    // those alone uploaded: what a texture growing piece by piece (a glyph atlas) needs.
    void SetPixels(RectInt region, std::span<const glm::vec4> colors);
    // The texels as stored, 4 bytes each in the texture's byte order: as bytes (uint8_t) or as one
    // little-endian 32-bit word per texel (uint32_t).
    template <class T = uint8_t>
    std::span<const T> GetRawTextureData() const;
    // Replaces the texels as stored (see GetRawTextureData); needs exactly Width() x Height() words.
    void SetRawTextureData(std::span<const uint32_t> texels);
    void Apply();
    // Copies the rectangle (x, y, width, height) of the active render target (or of the frame when
    // none is active) to (destX, destY) of the CPU copy. Waits for the GPU.
    void ReadPixels(int x, int y, int width, int height, int destX, int destY);

    unsigned NativeHandle() const override { return _handle; }

private:
    // Made again from the CPU copy.
    void Remake() override;
    void Make();
    // Uploads the rows of `region`.
    void Upload(RectInt region);
    // Turns texels between the texture's byte order and GL's RGBA, in place.
    void ToRgba(size_t first, size_t count);
    void FromRgba(size_t first, size_t count);

    TextureFormat _format;
    std::vector<uint32_t> _texels;
    unsigned _handle = 0;
};

template <>
inline std::span<const uint32_t> Texture2D::GetRawTextureData<uint32_t>() const {
    return _texels;
}

template <>
inline std::span<const uint8_t> Texture2D::GetRawTextureData<uint8_t>() const {
    // Reading an object's bytes through unsigned char is always allowed.
    return {reinterpret_cast<const uint8_t*>(_texels.data()), _texels.size() * 4};
}

}  // namespace tb::render

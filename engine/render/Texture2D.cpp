/*
 * Keeps texels in CPU memory in the texture's own byte order and copies them to a GL texture that
 * always stores RGBA. Whole-image edits change only the CPU copy until Apply, while the region
 * form of SetPixels uploads its part at once. ReadPixels goes the other way, from the active
 * render target or the frame into the CPU copy, and the GL texture sees the result only after
 * Apply. ToRgba and FromRgba turn texels at the border with GL.
 */
#include "engine/render/Texture2D.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/Framebuffer.h"

namespace tb::render {
namespace {

static_assert(std::endian::native == std::endian::little, "texel words are read as little-endian");

// Adding 0.5 before the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5,
// cut to 255.
uint8_t ToByte(float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Byte positions of R, G, B and A within a texel.
constexpr int kRgbaOrder[4] = {0, 1, 2, 3};
// Indexed by channel: red (0) is at byte 1 and alpha (3) at byte 0.
constexpr int kArgbOrder[4] = {1, 2, 3, 0};

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format)
    : Texture(width, height), _format(format), _texels(static_cast<size_t>(width) * height, 0) {
    Make();
}

// The old name is forgotten, not deleted, so that no name from a lost context is handed to GL.
// Edits of the CPU copy not yet applied go up with the rest.
void Texture2D::Remake() {
    _handle = 0;
    Make();
}

// Storage must exist before Apply, which only fills it. The texture stays bound to GL_TEXTURE_2D
// afterwards.
void Texture2D::Make() {
    glGenTextures(1, &_handle);
    glBindTexture(GL_TEXTURE_2D, _handle);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, Width(), Height());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    ApplyFilter();
    Apply();
}

Texture2D::~Texture2D() {
    // Once the device is gone its textures went with it, and there is no context to call.
    if (DeviceAlive()) glDeleteTextures(1, &_handle);
}

std::vector<glm::vec4> Texture2D::GetPixels() const {
    const int* order = _format == TextureFormat::ARGB32 ? kArgbOrder : kRgbaOrder;
    std::span<const uint8_t> bytes = GetRawTextureData<uint8_t>();
    std::vector<glm::vec4> colors(_texels.size());
    for (size_t i = 0; i < colors.size(); ++i) {
        const uint8_t* texel = &bytes[i * 4];
        for (int c = 0; c < 4; ++c) colors[i][c] = texel[order[c]] / 255.0f;
    }
    return colors;
}

// A wrong count throws before any texel changes.
void Texture2D::SetPixels(std::span<const glm::vec4> colors) {
    if (colors.size() != _texels.size()) {
        throw std::invalid_argument("SetPixels needs " + std::to_string(_texels.size()) + " colours, not " +
                                    std::to_string(colors.size()));
    }
    const int* order = _format == TextureFormat::ARGB32 ? kArgbOrder : kRgbaOrder;
    auto* bytes = reinterpret_cast<uint8_t*>(_texels.data());
    for (size_t i = 0; i < colors.size(); ++i) {
        uint8_t* texel = &bytes[i * 4];
        for (int c = 0; c < 4; ++c) texel[order[c]] = ToByte(colors[i][c]);
    }
}

// The colour is packed once and the word repeated. Opaque red in ARGB32 is the bytes 255, 255, 0,
// 0, so the word 0x0000FFFF.
void Texture2D::Fill(glm::vec4 color) {
    const int* order = _format == TextureFormat::ARGB32 ? kArgbOrder : kRgbaOrder;
    uint32_t word = 0;
    auto* texel = reinterpret_cast<uint8_t*>(&word);
    for (int c = 0; c < 4; ++c) texel[order[c]] = ToByte(color[c]);
    std::fill(_texels.begin(), _texels.end(), word);
}

// No conversion takes place: in an ARGB32 texture the lowest byte of each word is alpha.
void Texture2D::SetRawTextureData(std::span<const uint32_t> texels) {
    if (texels.size() != _texels.size()) {
        throw std::invalid_argument("SetRawTextureData needs " + std::to_string(_texels.size()) + " texels, not " +
                                    std::to_string(texels.size()));
    }
    std::copy(texels.begin(), texels.end(), _texels.begin());
}

void Texture2D::Apply() { Upload({0, 0, Width(), Height()}); }

void Texture2D::SetPixels(RectInt region, std::span<const glm::vec4> colors) {
    // An empty region throws too, and everything is checked before the first write.
    if (region.Empty() || region.X < 0 || region.Y < 0 || region.XMax() > Width() || region.YMax() > Height() ||
        colors.size() != static_cast<size_t>(region.Width) * region.Height) {
        throw std::invalid_argument("SetPixels: the region does not fit the texture or the colours");
    }
    const int* order = _format == TextureFormat::ARGB32 ? kArgbOrder : kRgbaOrder;
    auto* bytes = reinterpret_cast<uint8_t*>(_texels.data());
    for (int row = 0; row < region.Height; ++row) {
        for (int column = 0; column < region.Width; ++column) {
            // In a texture 8 wide, with the region at (2, 1), row 0 and column 3 give texel 1 * 8
            // + 2 + 3 = 13, which starts at byte 52.
            uint8_t* texel = &bytes[(static_cast<size_t>(region.Y + row) * Width() + region.X + column) * 4];
            const glm::vec4& color = colors[static_cast<size_t>(row) * region.Width + column];
            for (int c = 0; c < 4; ++c) texel[order[c]] = ToByte(color[c]);
        }
    }
    // Earlier edits outside the region still wait for Apply.
    Upload(region);
}

void Texture2D::Upload(RectInt region) {
    // GL takes RGBA only (on phones too), so the CPU copy is turned around for the upload and back.
    auto rows = [&](void (Texture2D::*turn)(size_t, size_t)) {
        for (int row = region.Y; row < region.YMax(); ++row)
            (this->*turn)(static_cast<size_t>(row) * Width() + region.X, static_cast<size_t>(region.Width));
    };
    // From here until FromRgba the region's texels are in GL's order, so nothing in between may
    // return early or read them as the texture's format.
    rows(&Texture2D::ToRgba);
    glBindTexture(GL_TEXTURE_2D, _handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The pointer below starts at the region's first texel, and the row length makes GL step a
    // full texture row from there to the next.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, Width());
    glTexSubImage2D(GL_TEXTURE_2D, 0, region.X, region.Y, region.Width, region.Height, GL_RGBA, GL_UNSIGNED_BYTE,
                    &_texels[static_cast<size_t>(region.Y) * Width() + region.X]);
    // This is global GL state; left set, it would skew later uploads that expect tightly packed
    // rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    rows(&Texture2D::FromRgba);
}

void Texture2D::ReadPixels(int x, int y, int width, int height, int destX, int destY) {
    if (x < 0 || y < 0 || width < 0 || height < 0 || destX < 0 || destY < 0 || destX + width > Width() ||
        destY + height > Height()) {
        throw std::out_of_range("ReadPixels: the rectangle does not fit in the " + std::to_string(Width()) +
                                " x " + std::to_string(Height()) + " texture");
    }
    RenderTexture* active = RenderTexture::Active();
    // Target gives a released texture its memory again, so reading one yields transparent black.
    gl::Framebuffer& source = active ? active->Target() : GraphicsDevice::Current().Frame();
    size_t first = (static_cast<size_t>(destY) * Width() + destX);
    // Rows land a texture width apart, as RGBA; only the texels just read are then turned, since
    // their neighbours already have the texture's order.
    source.ReadBytes({x, y}, {width, height}, reinterpret_cast<uint8_t*>(&_texels[first]), Width());
    for (int row = 0; row < height; ++row) FromRgba(first + static_cast<size_t>(row) * Width(), width);
}

void Texture2D::ToRgba(size_t first, size_t count) {
    if (_format != TextureFormat::ARGB32) return;
    // Little-endian words: A,R,G,B in memory is R,G,B,A rotated by one byte.
    for (size_t i = first; i < first + count; ++i) _texels[i] = std::rotr(_texels[i], 8);
}

// Undoes ToRgba. With A, R, G, B as 11, 22, 33, 44 in hex, the word 0x44332211 becomes 0x11443322
// for GL, and rotating left by 8 restores it.
void Texture2D::FromRgba(size_t first, size_t count) {
    if (_format != TextureFormat::ARGB32) return;
    for (size_t i = first; i < first + count; ++i) _texels[i] = std::rotl(_texels[i], 8);
}

}  // namespace tb::render

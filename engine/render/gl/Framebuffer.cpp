/*
 * Creates an off-screen colour target with optional depth, clears it, binds it for drawing or
 * reading, and reads its texels back. Make builds everything from the stored size, format and
 * filter, so the constructor and Remake share it. The two read methods each handle one kind of
 * storage directly and hand the other kind to their counterpart, converting the result.
 */
#include "engine/render/gl/Framebuffer.h"

#include <cstddef>
#include <stdexcept>
#include <string>

namespace tb::render::gl {
namespace {

// Clamps to 0..1 and rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
uint8_t ToByte(float value) {
    if (!(value > 0.0f)) return 0;  // NaN too
    if (value >= 1.0f) return 255;
    return static_cast<uint8_t>(value * 255.0f + 0.5f);
}

// The cast comes before the product, so 65536 x 65536 does not overflow an int.
size_t Texels(glm::ivec2 size) { return static_cast<size_t>(size.x) * size.y; }

}  // namespace

Framebuffer::Framebuffer(glm::ivec2 size, GLenum colorFormat, bool withDepth)
    : _size(size), _colorFormat(colorFormat), _withDepth(withDepth) {
    if (size.x <= 0 || size.y <= 0) {
        throw std::invalid_argument("a render target needs a positive size, not " + std::to_string(size.x) +
                                    " x " + std::to_string(size.y));
    }
    Make();
}

void Framebuffer::Remake() {
    // The old names belong to the lost context. They are dropped, not deleted, because the new
    // context may hand out the same numbers for other objects.
    _framebuffer = _color = _depth = 0;
    Make();
}

void Framebuffer::Make() {
    glm::ivec2 size = _size;
    glGenTextures(1, &_color);
    glBindTexture(GL_TEXTURE_2D, _color);
    glTexStorage2D(GL_TEXTURE_2D, 1, _colorFormat, size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, _filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, _filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);  // see GlProgram::UnbindTextures
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
    if (_withDepth) {
        glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // A constructor that throws never reaches its destructor, so the GL objects must be freed
        // here.
        Destroy();
        throw std::runtime_error("the driver cannot render into this texture format");
    }
    Clear(glm::vec4(0));
}

Framebuffer::~Framebuffer() {
    if (DeviceAlive()) Destroy();
}

void Framebuffer::Destroy() {
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteTextures(1, &_color);
    if (_depth) glDeleteRenderbuffers(1, &_depth);
}

void Framebuffer::SetFilter(GLint filter) {
    _filter = filter;
    glBindTexture(GL_TEXTURE_2D, _color);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glBindTexture(GL_TEXTURE_2D, 0);  // see GlProgram::UnbindTextures
}

void Framebuffer::BindDraw() const {
    // Binds the draw side only, so a source bound with BindRead stays in place for a blit.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, _size.x, _size.y);
}

void Framebuffer::BindRead() const { glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer); }

void Framebuffer::Clear(glm::vec4 color) const {
    BindDraw();
    glClearColor(color.r, color.g, color.b, color.a);
    glClearDepthf(1.0f);
    // glClear obeys the depth mask, and transparent or flat draws leave it off; without this line
    // the old depth would survive.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | (_depth ? GL_DEPTH_BUFFER_BIT : 0));
}

bool Framebuffer::HoldsFloats() const { return _colorFormat == GL_RGBA32F || _colorFormat == GL_RGBA16F; }

void Framebuffer::ReadBytes(glm::ivec2 origin, glm::ivec2 size, uint8_t* out, int rowLength) const {
    // ReadColors calls back into this method only when the format holds no floats, so the two
    // cannot recurse endlessly.
    if (HoldsFloats()) {
        std::vector<glm::vec4> colors = ReadColors(origin, size);
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                // Steps by the caller's row length, not the rectangle's width: with rowLength 10,
                // texel (2, 1) starts at byte (10 + 2) * 4 = 48. The bytes between rows stay
                // untouched.
                uint8_t* texel = out + (static_cast<size_t>(y) * rowLength + x) * 4;
                const glm::vec4& color = colors[static_cast<size_t>(y) * size.x + x];
                for (int c = 0; c < 4; ++c) texel[c] = ToByte(color[c]);
            }
        }
        return;
    }
    BindRead();
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, rowLength);
    glReadPixels(origin.x, origin.y, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, out);
    // Back to tightly packed rows, which the float read in ReadColors relies on without setting
    // it.
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
}

std::vector<glm::vec4> Framebuffer::ReadColors(glm::ivec2 origin, glm::ivec2 size) const {
    std::vector<glm::vec4> colors(Texels(size));
    if (!HoldsFloats()) {
        std::vector<uint8_t> bytes(colors.size() * 4);
        ReadBytes(origin, size, bytes.data(), size.x);
        for (size_t i = 0; i < colors.size(); ++i) {
            // 255 becomes 1 and 51 becomes 0.2.
            for (int c = 0; c < 4; ++c) colors[i][c] = bytes[i * 4 + c] / 255.0f;
        }
        return colors;
    }
    BindRead();
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(origin.x, origin.y, size.x, size.y, GL_RGBA, GL_FLOAT, colors.data());
    return colors;
}

}  // namespace tb::render::gl

#pragma once

#include <epoxy/gl.h>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

#include "engine/render/GpuResource.h"

namespace tb::render::gl {

// A colour texture with its framebuffer (and, for camera frames, a depth buffer). Made cleared to
// transparent black: new GL storage holds undefined contents.
class Framebuffer : GpuResource {
public:
    Framebuffer(glm::ivec2 size, GLenum colorFormat, bool withDepth);
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;
    ~Framebuffer();

    glm::ivec2 Size() const { return _size; }
    GLenum ColorFormat() const { return _colorFormat; }
    GLuint ColorTexture() const { return _color; }
    // Makes this the target of draws, with a viewport over all of it.
    void BindDraw() const;
    void BindRead() const;
    void Clear(glm::vec4 color) const;
    // The colour texture's filter for both minifying and magnifying (GL_LINEAR at first).
    void SetFilter(GLint filter);

    // The texels of the rectangle from `origin` as RGBA bytes into `out`, whose rows are `rowLength`
    // texels apart. Float texels are rounded to bytes, as desktop GL would; ES reads no bytes from them.
    void ReadBytes(glm::ivec2 origin, glm::ivec2 size, uint8_t* out, int rowLength) const;
    // The texels of the rectangle, row by row from the bottom, as colours (bytes become 0..1).
    std::vector<glm::vec4> ReadColors(glm::ivec2 origin, glm::ivec2 size) const;

private:
    // Made again cleared, with its filter.
    void Remake() override;
    void Make();
    void Destroy();
    bool HoldsFloats() const;

    glm::ivec2 _size;
    GLenum _colorFormat;
    bool _withDepth;
    GLint _filter = GL_LINEAR;
    GLuint _framebuffer = 0;
    GLuint _color = 0;
    GLuint _depth = 0;
};

}  // namespace tb::render::gl

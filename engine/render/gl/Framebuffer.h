#pragma once

#include <epoxy/gl.h>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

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

private:
    void Destroy();

    glm::ivec2 _size;
    GLenum _colorFormat;
    GLuint _framebuffer = 0;
    GLuint _color = 0;
    GLuint _depth = 0;
};

}  // namespace tb::render::gl

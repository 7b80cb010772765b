#pragma once

#include <epoxy/gl.h>

#include "engine/core/Math.h"
#include "engine/render/GpuResource.h"

namespace tb::render::gl {

class Framebuffer;

// What cameras draw into when the device multisamples: sRGB colour and depth with several samples a
// pixel, resolved into the frame once a camera's scene is drawn, so that edges are smoothed in the
// window and in captures alike.
class MultisampleTarget : GpuResource {
public:
    MultisampleTarget(glm::ivec2 size, int samples);
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;
    ~MultisampleTarget();

    glm::ivec2 Size() const { return _size; }
    int Samples() const { return _samples; }
    void Clear(glm::vec4 color) const;
    // Colour and depth into `frame`, which has this size; the frame is the draw target after.
    void ResolveInto(const Framebuffer& frame) const;

private:
    void Remake() override;
    void Make();
    void Destroy();

    glm::ivec2 _size;
    int _samples;
    GLuint _framebuffer = 0;
    GLuint _color = 0;
    GLuint _depth = 0;
};

}  // namespace tb::render::gl

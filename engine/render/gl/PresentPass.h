#pragma once

#include <epoxy/gl.h>

#include <memory>

#include "engine/render/GpuResource.h"

namespace tb::render {
class Shader;
}

namespace tb::render::gl {

class Framebuffer;

// Shows the frame in a window where no switch turns sRGB encoding off (OpenGL ES, WebGL): a blit would
// decode the frame's sRGB bytes into the window's linear framebuffer and darken the picture, so a
// pass reads the frame (in linear light, as sRGB textures read) and writes it encoded, byte for byte
// what the frame holds.
class PresentPass : GpuResource {
public:
    // `shader` is the "present" shader: the frame as "_MainTex", encoded to sRGB.
    explicit PresentPass(std::shared_ptr<Shader> shader);
    PresentPass(const PresentPass&) = delete;
    PresentPass& operator=(const PresentPass&) = delete;
    ~PresentPass();

    // Draws the frame over the window's framebuffer, at the frame's size, from its lower left corner.
    void Draw(const Framebuffer& frame) const;

private:
    void Remake() override;

    std::shared_ptr<Shader> _shader;
    GLuint _emptyVertexArray = 0;
};

}  // namespace tb::render::gl

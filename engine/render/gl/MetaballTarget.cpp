/*
 * Prepare readies a framebuffer of the requested size with the frame's depth and empty colour, and
 * leaves it bound for drawing; CopyColorTo then hands over what was drawn.
 */
#include "engine/render/gl/MetaballTarget.h"

#include "engine/render/gl/Framebuffer.h"

namespace tb::render::gl {

MetaballTarget::MetaballTarget() = default;
MetaballTarget::~MetaballTarget() = default;

glm::ivec2 MetaballTarget::Size() const { return _framebuffer ? _framebuffer->Size() : glm::ivec2(0); }

void MetaballTarget::Prepare(glm::ivec2 size, const Framebuffer& frame) {
    // Size() is zero before the first call, so any other size creates the framebuffer; an
    // unchanged size reuses it.
    if (Size() != size) _framebuffer = std::make_unique<Framebuffer>(size, GL_RGBA8, true);
    glm::ivec2 from = frame.Size();
    frame.BindRead();
    _framebuffer->BindDraw();
    // Depth cannot be filtered: each reduced texel takes one frame texel's depth.
    glBlitFramebuffer(0, 0, from.x, from.y, 0, 0, size.x, size.y, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    const GLfloat clear[4] = {0, 0, 0, 0};
    // Clears colour alone, so the depth just copied survives.
    glClearBufferfv(GL_COLOR, 0, clear);
}

// Prepare must have run first: until then there is no framebuffer to read.
void MetaballTarget::CopyColorTo(Framebuffer& target) const {
    glm::ivec2 size = Size();
    _framebuffer->BindRead();
    target.BindDraw();
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace tb::render::gl

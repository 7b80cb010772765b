/*
 * Owns a multisampled framebuffer with colour and depth renderbuffers. Clear makes it the draw
 * target, the scene is drawn, and ResolveInto then averages the samples into an ordinary
 * framebuffer of the same size.
 */
#include "engine/render/gl/MultisampleTarget.h"

#include <stdexcept>

#include "engine/render/gl/Framebuffer.h"

namespace tb::render::gl {
namespace {

GLuint MultisampledRenderbuffer(GLenum format, glm::ivec2 size, int samples) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    return buffer;
}

}  // namespace

MultisampleTarget::MultisampleTarget(glm::ivec2 size, int samples) : _size(size), _samples(samples) { Make(); }

// Make overwrites the three old names without deleting them, since they mean nothing in a new
// context.
void MultisampleTarget::Remake() { Make(); }

// The formats are the ones GlCapabilities queries for MaxSamples; change them in both places.
void MultisampleTarget::Make() {
    glm::ivec2 size = _size;
    int samples = _samples;
    _color = MultisampledRenderbuffer(GL_SRGB8_ALPHA8, size, samples);
    _depth = MultisampledRenderbuffer(GL_DEPTH_COMPONENT24, size, samples);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Released by hand, because the destructor does not run when the constructor throws.
        Destroy();
        throw std::runtime_error("the driver cannot draw with " + std::to_string(samples) + " samples a pixel");
    }
}

MultisampleTarget::~MultisampleTarget() {
    if (DeviceAlive()) Destroy();
}

void MultisampleTarget::Destroy() {
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteRenderbuffers(1, &_color);
    glDeleteRenderbuffers(1, &_depth);
}

void MultisampleTarget::Clear(glm::vec4 color) const {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, _size.x, _size.y);
    glClearColor(color.r, color.g, color.b, color.a);
    glClearDepthf(1.0f);
    // glClear obeys the depth mask, so a mask left off by an earlier draw would keep the old
    // depth.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void MultisampleTarget::ResolveInto(const Framebuffer& frame) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    frame.BindDraw();
    // Depth too: passes after the scene (metaballs) test against it. Depth resolves take NEAREST.
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT,
                      GL_NEAREST);
}

}  // namespace tb::render::gl

#include "engine/render/gl/Framebuffer.h"

#include <stdexcept>
#include <string>

namespace tb::render::gl {

Framebuffer::Framebuffer(glm::ivec2 size, GLenum colorFormat, bool withDepth)
    : _size(size), _colorFormat(colorFormat) {
    if (size.x <= 0 || size.y <= 0) {
        throw std::invalid_argument("a render target needs a positive size, not " + std::to_string(size.x) +
                                    " x " + std::to_string(size.y));
    }
    glGenTextures(1, &_color);
    glBindTexture(GL_TEXTURE_2D, _color);
    glTexStorage2D(GL_TEXTURE_2D, 1, colorFormat, size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);  // see GlProgram::UnbindTextures
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
    if (withDepth) {
        glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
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

void Framebuffer::BindDraw() const {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, _size.x, _size.y);
}

void Framebuffer::BindRead() const { glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer); }

void Framebuffer::Clear(glm::vec4 color) const {
    BindDraw();
    glClearColor(color.r, color.g, color.b, color.a);
    glClearDepthf(1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | (_depth ? GL_DEPTH_BUFFER_BIT : 0));
}

}  // namespace tb::render::gl

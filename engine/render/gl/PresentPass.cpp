/*
 * Copies a finished frame to the window's default framebuffer with three vertices and no vertex
 * buffer, so the vertex stage has only the vertex index to place its corners by. The empty vertex
 * array is there because core contexts draw nothing without one bound.
 */
#include "engine/render/gl/PresentPass.h"

#include "engine/render/Shader.h"
#include "engine/render/gl/Framebuffer.h"
#include "engine/render/gl/GlProgram.h"

namespace tb::render::gl {

PresentPass::PresentPass(std::shared_ptr<Shader> shader) : _shader(std::move(shader)) {
    glGenVertexArrays(1, &_emptyVertexArray);
}

// The old name is overwritten, not deleted: in a new context it could belong to another object.
void PresentPass::Remake() { glGenVertexArrays(1, &_emptyVertexArray); }

PresentPass::~PresentPass() {
    if (DeviceAlive()) glDeleteVertexArrays(1, &_emptyVertexArray);
}

void PresentPass::Draw(const Framebuffer& frame) const {
    glm::ivec2 size = frame.Size();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    // State left on by earlier draws could reject, clip or blend the triangle; it is not restored
    // afterwards.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(_shader->Program().Name());
    // "_MainTex" is the shader's one sampler, so it reads unit 0.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, frame.ColorTexture());
    glBindVertexArray(_emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);  // see GlProgram::UnbindTextures
}

}  // namespace tb::render::gl

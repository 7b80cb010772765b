/*
 * Turns the scissor test on and, at scope end, off, whatever it was before, so scopes do not nest.
 */
#include "engine/render/gl/ScissorScope.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace tb::render::gl {

ScissorScope::ScissorScope(RectInt rect) {
    glEnable(GL_SCISSOR_TEST);
    // glScissor refuses negative sizes; 0 lets nothing through.
    glScissor(rect.X, rect.Y, std::max(rect.Width, 0), std::max(rect.Height, 0));
}

ScissorScope::~ScissorScope() { glDisable(GL_SCISSOR_TEST); }

}  // namespace tb::render::gl

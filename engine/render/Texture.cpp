/*
 * Holds what the kinds of texture share: a size checked to be positive and a filter mode, which
 * ApplyFilter writes to whatever GL texture the subclass reports.
 */
#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <stdexcept>
#include <string>

namespace tb::render {

Texture::Texture(int width, int height) : _width(width), _height(height) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("a texture needs a positive size, not " + std::to_string(width) + " x " +
                                    std::to_string(height));
    }
}

void Texture::SetFilterMode(FilterMode mode) {
    _filter = mode;
    ApplyFilter();
}

void Texture::ApplyFilter() const {
    GLuint handle = NativeHandle();
    // Without GPU memory there is nothing to set; the mode waits in _filter until the subclass
    // calls this again after creating its texture.
    if (!handle) return;
    GLint filter = _filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glBindTexture(GL_TEXTURE_2D, handle);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glBindTexture(GL_TEXTURE_2D, 0);  // see GlProgram::UnbindTextures
}

}  // namespace tb::render

#pragma once

#include <glm/vec2.hpp>

namespace tb::render::gl {

// A current OpenGL 4.3 core or OpenGL ES context and what it presents to: a window, or nothing at all.
class GlContext {
public:
    virtual ~GlContext() = default;
    // The size of what the frame is shown on; headless contexts report the size they were asked for.
    virtual glm::ivec2 DrawableSize() const = 0;
    virtual bool HasWindow() const = 0;
    // Shows the finished frame in the window; nothing for a headless context.
    virtual void Swap() = 0;
    // Replaces the context with a new, current one of the same kind: every GL object of the old one is
    // gone. A browser restores a lost WebGL context in place; this then only readies the restored one.
    virtual void Renew() = 0;
};

}  // namespace tb::render::gl

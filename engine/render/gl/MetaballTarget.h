#pragma once

#include <memory>

#include "engine/core/Math.h"

namespace tb::render::gl {

class Framebuffer;

// The reduced target metaball particles are drawn into: colour with a depth buffer that holds the
// scene's depth, copied down from the frame, so the scene hides the particles behind it.
class MetaballTarget {
public:
    MetaballTarget();
    ~MetaballTarget();

    // Sized to `size`, the frame's depth copied in, colour cleared to transparent black; bound.
    void Prepare(glm::ivec2 size, const Framebuffer& frame);
    // A plain copy of the colour into `target`, of the same size.
    void CopyColorTo(Framebuffer& target) const;
    glm::ivec2 Size() const;

private:
    std::unique_ptr<Framebuffer> _framebuffer;
};

}  // namespace tb::render::gl

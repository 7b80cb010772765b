#pragma once

namespace tb::particles {

enum class ParticleRenderMode {
    Billboard,  // square quads facing the viewer, turned by the particle's rotation
    Stretched,  // quads facing the viewer, drawn out along the particle's velocity (liquid, sparks)
};

}  // namespace tb::particles

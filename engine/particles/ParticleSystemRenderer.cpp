#include "engine/particles/ParticleSystemRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"

namespace tb::particles {

render::QuadBatch ParticleSystemRenderer::BuildQuads(const render::QuadView& view) {
    const auto* system = GetComponent<ParticleSystem>();
    return system ? _quads.Build(*system, Settings, view) : render::QuadBatch{};
}

}  // namespace tb::particles

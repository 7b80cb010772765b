#include "engine/particles/ParticleSystemRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"

namespace tb::particles {

void ParticleSystemRenderer::SetPropertyBlock(const render::MaterialPropertyBlock* block) {
    if (!block) {
        _block.reset();
        return;
    }
    // Assigned over the kept copy, whose storage a steady per-frame update reuses.
    if (_block)
        *_block = *block;
    else
        _block = *block;
}

render::QuadBatch ParticleSystemRenderer::BuildQuads(const render::QuadView& view) {
    const auto* system = GetComponent<ParticleSystem>();
    return system ? _quads.Build(*system, Settings, view, glm::vec4(1), PropertyBlock()) : render::QuadBatch{};
}

}  // namespace tb::particles

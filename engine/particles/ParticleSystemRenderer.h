#pragma once

#include <optional>

#include "engine/particles/ParticleQuads.h"
#include "engine/particles/ParticleRendererSettings.h"
#include "engine/render/QuadRenderer.h"

namespace tb::particles {

// Draws the live particles of the ParticleSystem on its own object in the 3D scene: one draw per
// camera that sees the object's layer, after the opaque scene, with the look its settings give.
class ParticleSystemRenderer : public render::QuadRenderer {
public:
    ParticleRendererSettings Settings;

    // Values drawn over the material's for this renderer alone (copied); null removes them.
    void SetPropertyBlock(const render::MaterialPropertyBlock* block);
    const render::MaterialPropertyBlock* PropertyBlock() const { return _block ? &*_block : nullptr; }

    render::QuadBatch BuildQuads(const render::QuadView& view) override;

private:
    ParticleQuads _quads;
    std::optional<render::MaterialPropertyBlock> _block;
};

}  // namespace tb::particles

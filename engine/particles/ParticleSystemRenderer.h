#pragma once

#include "engine/particles/ParticleQuads.h"
#include "engine/particles/ParticleRendererSettings.h"
#include "engine/render/QuadRenderer.h"

namespace tb::particles {

// Draws the live particles of the ParticleSystem on its own object in the 3D scene: one draw per
// camera that sees the object's layer, after the opaque scene, with the look its settings give.
class ParticleSystemRenderer : public render::QuadRenderer {
public:
    ParticleRendererSettings Settings;

    render::QuadBatch BuildQuads(const render::QuadView& view) override;

private:
    ParticleQuads _quads;
};

}  // namespace tb::particles

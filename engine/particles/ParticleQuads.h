#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/QuadView.h"

namespace tb::particles {

struct Particle;
class ParticleSystem;
struct ParticleRendererSettings;

// Turns a system's live particles into quads that face a viewer: one quad per particle, its size and
// colour, turned by its rotation or stretched along its velocity, in the system's simulation space
// (the batch's model matrix places them in the world). Its buffers are kept from call to call, so a
// steady effect allocates nothing once they have grown.
class ParticleQuads {
public:
    // `worldView` is the viewer in world space; `tint` (sRGB with alpha) multiplies every colour;
    // `overrides` are drawn over the material's values.
    render::QuadBatch Build(const ParticleSystem& system, const ParticleRendererSettings& settings,
                            const render::QuadView& worldView, glm::vec4 tint = glm::vec4(1),
                            const render::PropertyValues* overrides = nullptr);
    // Frame pixels (min x, min y, max x, max y) outside which the default material draws nothing: a
    // canvas mask above a UI effect. Unclipped by default.
    void ClipTo(glm::vec4 frameRect) { _clipRect = frameRect; }

private:
    struct DrawKey {
        float Depth;
        uint32_t Index;
    };

    // The order to draw in: farthest first when `backToFront`, else birth order.
    void Order(std::span<const Particle> particles, const render::QuadView& view, bool backToFront);
    void AddQuad(const Particle& particle, const ParticleRendererSettings& settings,
                 const render::QuadView& view, glm::vec4 tint);
    void UpdateProperties(const ParticleRendererSettings& settings, const render::PropertyValues* overrides);

    std::vector<DrawKey> _order;
    std::vector<render::QuadVertex> _vertices;
    render::MaterialPropertyBlock _properties;
    glm::vec4 _clipRect{-1e9f, -1e9f, 1e9f, 1e9f};
};

}  // namespace tb::particles

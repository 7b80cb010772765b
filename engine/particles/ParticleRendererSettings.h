#pragma once

#include <memory>

#include "engine/particles/ParticleRenderMode.h"
#include "engine/render/BlendMode.h"

namespace tb::render {
class Material;
class Texture;
}  // namespace tb::render

namespace tb::particles {

// How the particles of a system look on screen, in the scene or on a canvas.
struct ParticleRendererSettings {
    ParticleRenderMode Mode = ParticleRenderMode::Billboard;
    // Stretched: a quad is Size wide and Size · LengthScale + speed · VelocityScale long, centred on
    // the particle. A particle that moves straight at the viewer shows as a plain billboard.
    float LengthScale = 2;
    float VelocityScale = 0;
    // Alpha draws the particles farthest first; additive ones need no order.
    render::BlendMode Blend = render::BlendMode::Alpha;
    // Multiplies the particle colours; none draws the soft round sprite.
    std::shared_ptr<render::Texture> MainTexture;
    // Draws in place of the particle material (which reads the vertex colours, "_MainTex" and
    // "_SoftRound").
    std::shared_ptr<render::Material> CustomMaterial;
};

}  // namespace tb::particles

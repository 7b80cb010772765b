/*
 * Builds the vertices and material values that draw a particle system as camera-facing quads.
 * Build first brings the viewer into the simulation space, then lets Order decide the drawing
 * sequence, AddQuad append four vertices per particle in that sequence, and UpdateProperties
 * gather the values for the material. The results live in members that the next Build overwrites,
 * so a batch should be drawn before the same object builds another.
 */
#include "engine/particles/ParticleQuads.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/ParticleRendererSettings.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/PropertyToID.h"
#include "engine/render/Texture.h"

namespace tb::particles {
namespace {

// The viewer seen from the simulation space, whose units the quads are built in.
render::QuadView Into(const glm::mat4& worldToSimulation, const render::QuadView& view) {
    // Directions take only the 3x3 part, without translation. They are normalised because the
    // batch's model matrix applies the emitter's scale later; leaving it in here would change the
    // quads' size a second time.
    glm::mat3 axes(worldToSimulation);
    return {glm::vec3(worldToSimulation * glm::vec4(view.Position, 1)), glm::normalize(axes * view.Right),
            glm::normalize(axes * view.Up), glm::normalize(axes * view.Forward)};
}

// Half extents of a quad: across and along its length.
struct QuadAxes {
    glm::vec3 X;
    glm::vec3 Y;
};

QuadAxes Turned(const Particle& particle, const render::QuadView& view) {
    float angle = glm::radians(particle.Rotation);
    // Half the size, because the axes reach from the centre to the edges. At 90 degrees and Size
    // 2, c is 0 and s is 1, so X becomes view.Up and Y becomes -view.Right: a counter-clockwise
    // quarter turn.
    float c = std::cos(angle) * particle.Size * 0.5f, s = std::sin(angle) * particle.Size * 0.5f;
    return {view.Right * c + view.Up * s, view.Up * c - view.Right * s};
}

QuadAxes Stretched(const Particle& particle, const ParticleRendererSettings& settings,
                   const render::QuadView& view) {
    // Removing the part of the velocity along the view direction leaves what the viewer sees of
    // it, which keeps the quad facing the viewer.
    glm::vec3 across = particle.Velocity - view.Forward * glm::dot(particle.Velocity, view.Forward);
    float seen = glm::length(across);
    // Moving straight along the view direction, or not at all, leaves no direction to stretch in,
    // and dividing by seen would blow up.
    if (seen < 1e-6f) return Turned(particle, view);
    glm::vec3 along = across / seen;
    // Uses the full speed, not just the seen part: Size 1, LengthScale 2, speed 10 and
    // VelocityScale 0.1 give a quad 3 long and 1 wide.
    float length =
        particle.Size * settings.LengthScale + glm::length(particle.Velocity) * settings.VelocityScale;
    return {glm::cross(along, view.Forward) * (particle.Size * 0.5f), along * (length * 0.5f)};
}

}  // namespace

render::QuadBatch ParticleQuads::Build(const ParticleSystem& system, const ParticleRendererSettings& settings,
                                       const render::QuadView& worldView, glm::vec4 tint,
                                       const render::PropertyValues* overrides) {
    glm::mat4 model = system.SimulationToWorld();
    render::QuadView view = Into(glm::inverse(model), worldView);
    std::span<const Particle> particles = system.Particles();
    Order(particles, view, settings.Blend == render::BlendMode::Alpha);
    _vertices.clear();
    for (const DrawKey& key : _order) AddQuad(particles[key.Index], settings, view, tint);
    UpdateProperties(settings, overrides);
    return {_vertices, model, settings.CustomMaterial.get(), &_properties, settings.Blend};
}

void ParticleQuads::Order(std::span<const Particle> particles, const render::QuadView& view,
                          bool backToFront) {
    _order.resize(particles.size());
    for (size_t i = 0; i < particles.size(); ++i) {
        float depth = backToFront ? glm::dot(particles[i].Position - view.Position, view.Forward) : 0;
        _order[i] = {depth, static_cast<uint32_t>(i)};
    }
    if (!backToFront) return;
    // Equal depths (a flat effect on a canvas) keep birth order: newer particles on top.
    std::sort(_order.begin(), _order.end(), [](const DrawKey& a, const DrawKey& b) {
        // std::sort is not stable, so the index settles ties; it also keeps particles of equal
        // depth from swapping places between frames.
        return a.Depth != b.Depth ? a.Depth > b.Depth : a.Index < b.Index;
    });
}

void ParticleQuads::AddQuad(const Particle& particle, const ParticleRendererSettings& settings,
                            const render::QuadView& view, glm::vec4 tint) {
    QuadAxes axes = settings.Mode == ParticleRenderMode::Stretched ? Stretched(particle, settings, view)
                                                                   : Turned(particle, view);
    glm::vec4 color = particle.Color * tint;
    const glm::vec3 p = particle.Position;
    // Corners go around the edge of the quad, with texture coordinates to match; X runs along u
    // and Y along v.
    _vertices.push_back({p - axes.X - axes.Y, {0, 0}, color});
    _vertices.push_back({p + axes.X - axes.Y, {1, 0}, color});
    _vertices.push_back({p + axes.X + axes.Y, {1, 1}, color});
    _vertices.push_back({p - axes.X + axes.Y, {0, 1}, color});
}

void ParticleQuads::UpdateProperties(const ParticleRendererSettings& settings,
                                     const render::PropertyValues* overrides) {
    static const int mainTexId = render::PropertyToID("_MainTex");
    static const int softRoundId = render::PropertyToID("_SoftRound");
    static const int clipId = render::PropertyToID("_ClipRect");
    // The overrides replace the whole set first, so nothing from an earlier call lingers; the clip
    // rectangle and the main texture are written afterwards and win over overrides of the same
    // name.
    if (overrides)
        static_cast<render::PropertyValues&>(_properties) = *overrides;
    else
        _properties.Clear();
    _properties.SetVector(clipId, _clipRect);
    if (!settings.MainTexture) return;
    _properties.SetTexture(mainTexId, *settings.MainTexture);
    _properties.SetFloat(softRoundId, 0);
}

}  // namespace tb::particles

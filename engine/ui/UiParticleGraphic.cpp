/*
 * Turns the particles of the system on the same object into one batch of quads and draws it with
 * the canvas projection. Draw builds the batch from the current particles, tint and clip
 * rectangle, while WarmUp sends one fixed quad through the same device call, whether or not there
 * is a system. Both use the same quad builder and settings.
 */
#include "engine/ui/UiParticleGraphic.h"

#include <array>

#include <glm/ext/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/ui/CanvasDrawContext.h"

namespace tb::ui {

UiParticleGraphic::UiParticleGraphic() { SetRaycastTarget(false); }

void UiParticleGraphic::Draw(const CanvasDrawContext& context, float groupAlpha) {
    const auto* system = GetComponent<particles::ParticleSystem>();
    glm::vec4 tint = DrawColor(Color(), groupAlpha);
    if (!system || system->ParticleCount() == 0 || tint.a <= 0) return;
    // An overlay canvas is seen straight along +Z, its world units being screen pixels. It is flat:
    // particles that stray off its plane (a cone's spread) would leave the overlay's depth range.
    _quads.ClipTo(context.ClipRect);
    render::QuadBatch batch = _quads.Build(*system, Settings, render::QuadView{}, tint);
    // Multiplied from the left, the flattening acts after the batch's own transform: a particle
    // that would land at (5, 3, 7) is drawn at (5, 3, 0), however its object is turned.
    batch.Model = glm::scale(glm::mat4(1), glm::vec3(1, 1, 0)) * batch.Model;
    context.Device.DrawQuads(batch, context.Projection);
}

void UiParticleGraphic::WarmUp(const CanvasDrawContext& context) {
    const std::array<render::QuadVertex, 4> quad{{{{-1, -1, 0}, {0, 0}, glm::vec4(1)},
                                                   {{1, -1, 0}, {1, 0}, glm::vec4(1)},
                                                   {{1, 1, 0}, {1, 1}, glm::vec4(1)},
                                                   {{-1, 1, 0}, {0, 1}, glm::vec4(1)}}};
    const auto* system = GetComponent<particles::ParticleSystem>();
    render::QuadBatch batch = system ? _quads.Build(*system, Settings, render::QuadView{}, glm::vec4(1))
                                     : render::QuadBatch{{}, glm::mat4(1), Settings.CustomMaterial.get(), nullptr,
                                                         Settings.Blend};
    // The built vertices are replaced, so a system without live particles still draws one quad.
    batch.Vertices = quad;
    batch.Model = GetTransform().LocalToWorld();
    context.Device.DrawQuads(batch, context.Projection);
}

}  // namespace tb::ui

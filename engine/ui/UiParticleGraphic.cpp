#include "engine/ui/UiParticleGraphic.h"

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
    batch.Model = glm::scale(glm::mat4(1), glm::vec3(1, 1, 0)) * batch.Model;
    context.Device.DrawQuads(batch, context.Projection);
}

}  // namespace tb::ui

#pragma once

#include "engine/particles/ParticleQuads.h"
#include "engine/particles/ParticleRendererSettings.h"
#include "engine/ui/Graphic.h"

namespace tb::ui {

// Draws the live particles of the ParticleSystem on its own object inside the canvas, in hierarchy
// order with the other graphics and under their group alphas, tinted by the graphic's colour. A
// system in local space (as canvas effects are) simulates in the rectangle's local space: positions
// from its pivot, speeds and sizes in canvas units, gravity down the screen. Particles do not catch
// the pointer.
class UiParticleGraphic : public Graphic {
public:
    particles::ParticleRendererSettings Settings;

    UiParticleGraphic();

    void Draw(const CanvasDrawContext& context, float groupAlpha) override;
    // One particle's quad in the middle of the rectangle, with the graphic's material and blend.
    void WarmUp(const CanvasDrawContext& context) override;

private:
    particles::ParticleQuads _quads;
};

}  // namespace tb::ui

/*
 * Fills one Lighting value with the scene's sun, ambient colours, shadows and occlusion, which
 * GameScene copies into the render system.
 */
#include "Scene/GameTuning.h"

#include "Scene/BoardLayers.h"

namespace Pomrel::Scene {

tb::render::Lighting GameTuning::Light() {
    tb::render::Lighting light;
    // Normalised from a length of about 1.17 to roughly (0.51, -0.85, -0.09), so the light falls
    // mostly downwards and towards positive x.
    light.Direction = glm::normalize(glm::vec3(0.6f, -1, -0.1f));
    light.Color = {0.80f, 0.77f, 0.72f};
    light.AmbientSky = {0.40f, 0.42f, 0.48f};
    light.AmbientGround = {0.22f, 0.20f, 0.19f};
    light.Shadows.Centre = {0, 0.5f, 0};
    light.Shadows.Radius = 6.5f;
    light.Shadows.Strength = 0.55f;
    light.Shadows.Softness = 0.05f;
    light.Shadows.Resolution = 1024;  // the filter softens its texels; software GL draws it at every capture
    // The occlusion area is centred on the origin, 9 units by 12.
    light.Occlusion.Min = {-4.5f, -6};
    light.Occlusion.Max = {4.5f, 6};
    light.Occlusion.Floor = -0.6f;
    light.Occlusion.Height = 1;
    light.Occlusion.Reach = 0.35f;
    light.Occlusion.Strength = 0.6f;
    light.Occlusion.Steepness = 8;
    light.Occlusion.LayerMask = BoardLayers::GroundMask();
    light.Occlusion.Resolution = 320;
    return light;
}

}  // namespace Pomrel::Scene

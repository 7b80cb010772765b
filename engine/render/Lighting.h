#pragma once

#include <cstdint>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace tb::render {

// The scene's one directional light, its soft ambient, and the shadows and occlusion that shade them.
// Colours are linear.
struct Lighting {
    // Soft shadows of the light: the opaque meshes a camera sees within the sphere cast them, and every
    // lit surface takes them. Off while the radius is 0.
    struct ShadowSettings {
        glm::vec3 Centre{0};
        float Radius = 0;
        float Strength = 0.6f;   // the share of the light a full shadow takes
        float Softness = 0.04f;  // the radius of the penumbra's filter, in world units
        int Resolution = 2048;   // texels across the shadow map
        bool operator==(const ShadowSettings&) const = default;
    };
    // Ambient occlusion from above: the heights of the opaque meshes on `Layers`, seen from straight
    // above over a rectangle and blurred. A point lower than the blurred heights around it loses some of
    // the ambient light, as at the foot of a wall or down in a gap. Off while the rectangle is empty.
    struct OcclusionSettings {
        glm::vec2 Min{0};  // the rectangle in world X and Z
        glm::vec2 Max{0};
        float Floor = 0;   // heights count from Floor to Floor + Height; anything higher as Floor + Height
        float Height = 1;
        float Reach = 0.3f;      // how far, in world units, the blur spreads a height
        float Strength = 0.5f;   // the share of the ambient light a full occlusion takes
        float Steepness = 4;     // occlusion per world unit of blurred height above a point
        uint32_t LayerMask = Layers::kAll;
        int Resolution = 256;    // texels along the rectangle's longer side
        bool operator==(const OcclusionSettings&) const = default;
    };

    glm::vec3 Direction = glm::normalize(glm::vec3(-0.35f, -1.0f, 0.45f));  // the way the light travels
    glm::vec3 Color{0.85f, 0.82f, 0.78f};
    glm::vec3 AmbientSky{0.32f, 0.35f, 0.42f};
    glm::vec3 AmbientGround{0.18f, 0.16f, 0.14f};
    ShadowSettings Shadows;
    OcclusionSettings Occlusion;
};

}  // namespace tb::render

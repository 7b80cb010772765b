/*
 * Blends two camera states part by part, with one shared t for pose and lens.
 */
#include "engine/camera/CameraState.h"

namespace tb::camera {

CameraState Lerp(const CameraState& from, const CameraState& to, float t) {
    // Lens values of 60 and 40 at t = 0.25 give 60 + (40 - 60) * 0.25 = 55. Nothing here clamps t.
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return {
        .Position = glm::mix(from.Position, to.Position, t),
        .Rotation = glm::slerp(from.Rotation, to.Rotation, t),
        .Lens = {.FieldOfView = mix(from.Lens.FieldOfView, to.Lens.FieldOfView),
                 .NearClipPlane = mix(from.Lens.NearClipPlane, to.Lens.NearClipPlane),
                 .FarClipPlane = mix(from.Lens.FarClipPlane, to.Lens.FarClipPlane)},
    };
}

}  // namespace tb::camera

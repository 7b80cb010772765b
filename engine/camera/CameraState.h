#pragma once

#include "engine/camera/LensSettings.h"
#include "engine/core/Math.h"

namespace tb::camera {

// A camera's pose in the world and its lens: what a virtual camera or a blend hands to the brain.
struct CameraState {
    glm::vec3 Position{0};
    glm::quat Rotation{1, 0, 0, 0};
    LensSettings Lens;
};

// `from` at t = 0, `to` at t = 1: positions and lenses lerped, rotations slerped the short way.
CameraState Lerp(const CameraState& from, const CameraState& to, float t);

}  // namespace tb::camera

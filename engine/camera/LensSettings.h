#pragma once

namespace tb::camera {

// What a camera's lens shows: a vertical field of view in degrees between two clip planes.
struct LensSettings {
    float FieldOfView = 60.0f;
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000.0f;
};

}  // namespace tb::camera

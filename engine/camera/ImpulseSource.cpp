/*
 * Turns a velocity into an impulse and hands it to the world's CameraSystem, which runs it from
 * then on.
 */
#include "engine/camera/ImpulseSource.h"

#include "engine/camera/CameraSystem.h"
#include "engine/camera/Impulse.h"
#include "engine/core/Scene.h"

namespace tb::camera {

void ImpulseSource::GenerateImpulse(glm::vec3 velocity) {
    // Returns before Of, so no camera system is added for nothing.
    if (Duration <= 0) return;
    CameraSystem::Of(GetScene().GetWorld()).AddImpulse(Impulse(velocity * Amplitude, Duration, Frequency));
}

}  // namespace tb::camera

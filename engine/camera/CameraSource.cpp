/*
 * Lists a source with its world's CameraSystem while enabled, and lets it step once per frame.
 */
#include "engine/camera/CameraSource.h"

#include "engine/camera/CameraSystem.h"
#include "engine/core/Scene.h"

namespace tb::camera {

void CameraSource::Advance(float deltaTime, int frame) {
    if (frame == _advancedFrame) return;
    // Marked before Step, so a nested call for the same frame returns at once.
    _advancedFrame = frame;
    Step(deltaTime, frame);
}

void CameraSource::OnEnable() { CameraSystem::Of(GetScene().GetWorld()).Add(*this); }

void CameraSource::OnDisable() {
    if (CameraSystem* system = CameraSystem::Find(GetScene().GetWorld())) system->Remove(*this);
}

}  // namespace tb::camera

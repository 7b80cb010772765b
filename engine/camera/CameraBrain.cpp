/*
 * Puts its object and render camera at the pose and lens handed to it by the CameraSystem, with
 * which it is listed while enabled. The last pose shown is kept apart from the transform, as the
 * fallback when a source has nothing to show.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/CameraSource.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace tb::camera {

void CameraBrain::OnEnable() { CameraSystem::Of(GetScene().GetWorld()).Add(*this); }

void CameraBrain::OnDisable() {
    if (CameraSystem* system = CameraSystem::Find(GetScene().GetWorld())) system->Remove(*this);
}

void CameraBrain::Show(CameraSource* source, glm::vec3 shake) {
    _active = source;
    if (std::optional<CameraState> state = source ? source->State() : std::nullopt) {
        _shown = *state;
    } else if (!_shown) {
        // The object's own pose is taken once; later calls without a source reuse it.
        _shown = OwnState();
    }
    Transform& transform = GetTransform();
    // Shake is added to the stored pose, not to the transform, so it does not pile up: at x = 5,
    // shakes of 0.2 and then -0.1 give 5.2 and 4.9.
    transform.SetPosition(_shown->Position + shake);
    transform.SetRotation(_shown->Rotation);
    if (render::Camera* camera = GetComponent<render::Camera>()) {
        camera->FieldOfView = _shown->Lens.FieldOfView;
        camera->NearClipPlane = _shown->Lens.NearClipPlane;
        camera->FarClipPlane = _shown->Lens.FarClipPlane;
    }
}

CameraState CameraBrain::OwnState() const {
    CameraState state{GetTransform().Position(), GetTransform().Rotation(), {}};
    if (const render::Camera* camera = GetComponent<render::Camera>()) {
        state.Lens = {camera->FieldOfView, camera->NearClipPlane, camera->FarClipPlane};
    }
    return state;
}

}  // namespace tb::camera

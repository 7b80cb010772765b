/*
 * Moves its own object towards a followed target and turns it towards a looked-at one, by a damped
 * share of the gap per frame. The transform itself carries the damped pose from frame to frame,
 * and Pose reads it back with the lens. The first step after enabling skips the damping, so the
 * camera starts in place.
 */
#include "engine/camera/VirtualCamera.h"

#include <cmath>

#include "engine/camera/StateDrivenRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace tb::camera {
namespace {

// The share of the remaining gap to close in one frame.
float Weight(float damping, float deltaTime) { return damping > 0 ? 1 - std::exp(-deltaTime / damping) : 1; }

Transform* TransformOf(const WeakRef<GameObject>& object) {
    GameObject* alive = object.Get();
    return alive ? &alive->GetTransform() : nullptr;
}

// The reference is to the target's object; its transform is fetched anew at each use, and a
// destroyed target reads as null.
WeakRef<GameObject> ObjectOf(Transform* target) {
    return target ? WeakRef<GameObject>(target->GetGameObject()) : WeakRef<GameObject>();
}

}  // namespace

Transform* VirtualCamera::Follow() const { return TransformOf(_follow); }
void VirtualCamera::SetFollow(Transform* target) { _follow = ObjectOf(target); }
Transform* VirtualCamera::LookAt() const { return TransformOf(_lookAt); }
void VirtualCamera::SetLookAt(Transform* target) { _lookAt = ObjectOf(target); }

CameraState VirtualCamera::Pose() const {
    const Transform& transform = GetTransform();
    return {transform.Position(), transform.Rotation(), Lens};
}

// Looked up on each call, not stored, so a change of parent counts at once.
bool VirtualCamera::Standalone() const { return !GetGameObject().GetComponentInParent<StateDrivenRig>(); }

void VirtualCamera::OnEnable() {
    _placed = false;
    CameraSource::OnEnable();
}

void VirtualCamera::Step(float deltaTime, int) {
    // A damping of 0.5 and a frame of 0.1 s give 1 - exp(-0.2), about 0.18 of the gap. Two frames
    // of 0.05 s close the same share for a still target, so the frame rate hardly matters.
    float follow = _placed ? Weight(PositionDamping, deltaTime) : 1;
    float aim = _placed ? Weight(AimDamping, deltaTime) : 1;
    _placed = true;
    Transform& transform = GetTransform();
    if (Transform* target = Follow()) {
        transform.SetPosition(glm::mix(transform.Position(), target->Position() + FollowOffset, follow));
    }
    // Aiming comes after the move, as the direction is taken from the camera's new position.
    if (Transform* target = LookAt()) Aim(*target, aim);
}

void VirtualCamera::Aim(Transform& target, float weight) {
    Transform& transform = GetTransform();
    glm::vec3 direction = target.Position() - transform.Position();
    // A target at the camera's own position gives no direction: keep the last one.
    if (glm::dot(direction, direction) < 1e-10f) return;
    transform.SetRotation(glm::slerp(transform.Rotation(), LookRotation(direction), weight));
}

}  // namespace tb::camera

#pragma once

#include "engine/camera/CameraSource.h"
#include "engine/core/WeakRef.h"

namespace tb {
class GameObject;
class Transform;
}  // namespace tb

namespace tb::camera {

// A camera pose that the brain can show, kept on this component's own transform. With a follow
// target it moves to the target's position plus FollowOffset (world space); with a look-at target it
// turns to face it. Damping is a time constant in seconds (the gap shrinks by 1 - e^(-dt/damping)
// each frame, whatever the frame rate); 0 follows hard. The first advance after enabling lands on
// the targets at once. A target that is destroyed is dropped: the camera stays where it was.
class VirtualCamera : public CameraSource {
public:
    LensSettings Lens;
    glm::vec3 FollowOffset{0};
    float PositionDamping = 0;
    float AimDamping = 0;

    // The lens angle as a property, so tweens can drive it.
    float FieldOfView() const { return Lens.FieldOfView; }
    void SetFieldOfView(float degrees) { Lens.FieldOfView = degrees; }

    Transform* Follow() const;
    void SetFollow(Transform* target);
    Transform* LookAt() const;
    void SetLookAt(Transform* target);

    CameraState Pose() const;
    std::optional<CameraState> State() const override { return Pose(); }
    // Cameras under a StateDrivenRig belong to it.
    bool Standalone() const override;

    void OnEnable() override;

protected:
    void Step(float deltaTime, int frame) override;

private:
    void Aim(Transform& target, float weight);

    WeakRef<GameObject> _follow;
    WeakRef<GameObject> _lookAt;
    bool _placed = false;
};

}  // namespace tb::camera

#pragma once

namespace tb {
class GameObject;
class Transform;
}  // namespace tb
namespace tb::render {
class Camera;
}
namespace Pomrel::Gameplay::Camera {
class PictureSnapshot;
class StateDrivenCamera;
}  // namespace Pomrel::Gameplay::Camera

namespace Pomrel::Scene {

// The cameras: the main camera with its brain, and a rig whose state machine starts on the whole
// picture ("ShowFullPicture") and blends to the camera behind the ball ("PlayerFollow") and back,
// switched by the StateDrivenCamera. The follow camera tracks a PlayerCameraTarget, and its
// FollowCamera (injected with the scene) widens its lens while the ball swells. Beside them, never drawn
// in the frame, the camera that takes pictures of the board from straight above (PictureSnapshot),
// framed as the levels' goal pictures are.
class CameraRigBuilder {
public:
    struct Built {
        tb::render::Camera& MainCamera;
        Gameplay::Camera::StateDrivenCamera& StateDrivenCamera;
        Gameplay::Camera::PictureSnapshot& Snapshot;
    };

    // Builds under `root`, a pending object; the follow camera follows `ball` across the picture.
    static Built Build(tb::GameObject& root, tb::Transform& ball);
};

}  // namespace Pomrel::Scene

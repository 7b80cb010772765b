/*
 * Creates the scene's cameras and wires them together. One render camera with a brain draws the
 * game, two virtual cameras sit under a rig that maps animator states to them, and a second render
 * camera serves the snapshots. The state names are the link: the strings given to the animator are
 * hashed again for the mappings and the blend, so a name changed in one place must change in all
 * of them. The animator is made first because both the rig and the switcher take its address.
 */
#include "Scene/CameraRigBuilder.h"

#include <cmath>
#include <string>
#include <vector>

#include "CodeBase/Gameplay/Player/Player.h"
#include "CodeBase/Gameplay/Camera/FollowCamera.h"
#include "CodeBase/Gameplay/Camera/FollowFraming.h"
#include "CodeBase/Gameplay/Camera/PictureFraming.h"
#include "CodeBase/Gameplay/Camera/PictureSnapshot.h"
#include "CodeBase/Gameplay/Camera/PlayerCameraTarget.h"
#include "CodeBase/Gameplay/Tools/StateDrivenCamera.h"
#include "Scene/BoardBuilder.h"
#include "Scene/BoardLayers.h"
#include "Scene/BoardPalette.h"
#include "Scene/GameTuning.h"
#include "engine/camera/Animator.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/StateDrivenRig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace Pomrel::Scene {
namespace {

using tb::camera::Animator;

tb::render::Camera& AddMainCamera(tb::GameObject& root) {
    tb::GameObject& object = root.CreateChild("Main Camera");
    auto& camera = object.AddComponent<tb::render::Camera>();
    // Field of view, position and aim are the constants AddPictureCamera also uses, so the two
    // views agree from the start; change them together.
    camera.FieldOfView = GameTuning::PictureFieldOfView;
    camera.BackgroundColor = BoardPalette::Background;
    object.GetTransform().SetPosition(GameTuning::PictureCameraPosition);
    object.GetTransform().LookAt(GameTuning::PictureCameraLookAt);
    object.AddComponent<tb::camera::CameraBrain>();
    return camera;
}

tb::camera::VirtualCamera& AddPictureCamera(tb::GameObject& rig) {
    tb::GameObject& object = rig.CreateChild("PictureCamera");
    object.GetTransform().SetPosition(GameTuning::PictureCameraPosition);
    object.GetTransform().LookAt(GameTuning::PictureCameraLookAt);
    auto& camera = object.AddComponent<tb::camera::VirtualCamera>();
    camera.Lens.FieldOfView = GameTuning::PictureFieldOfView;
    // The tray and its sides, and the tallest segments on it.
    glm::vec3 half(BoardBuilder::HalfWidth + BoardBuilder::Rim, 0, BoardBuilder::HalfDepth + BoardBuilder::Rim);
    // The box is centred on the origin and runs from 0.5 below height zero to 0.25 above it.
    // Direction leads from the look-at point back towards the camera and is not normalised here.
    object.AddComponent<Gameplay::Camera::PictureFraming>(Gameplay::Camera::PictureFraming::Settings{
        .LookAt = GameTuning::PictureCameraLookAt,
        .Direction = GameTuning::PictureCameraPosition - GameTuning::PictureCameraLookAt,
        .FieldOfView = GameTuning::PictureFieldOfView,
        .BoxMin = {-half.x, -0.5f, -half.z},
        .BoxMax = {half.x, 0.25f, half.z},
        .Margin = GameTuning::PictureMargin});
    return camera;
}

// Behind the point that tracks the ball at a fixed height, its lens widened while the ball swells, nearer
// on a wide screen.
tb::camera::VirtualCamera& AddFollowCamera(tb::GameObject& root, tb::GameObject& rig, tb::Transform& ball) {
    tb::GameObject& target = root.CreateChild("PlayerCameraTarget");
    // Starts over the ball, so the camera has the right point to follow before the target's
    // component first runs.
    target.GetTransform().SetPosition({ball.Position().x, GameTuning::FollowTargetHeight, ball.Position().z});
    target.AddComponent<Gameplay::Camera::PlayerCameraTarget>(ball);
    tb::GameObject& object = rig.CreateChild("FollowCamera");
    auto& camera = object.AddComponent<tb::camera::VirtualCamera>();
    camera.Lens.FieldOfView = Gameplay::Camera::FollowCamera::NarrowFieldOfView;
    camera.FollowOffset = GameTuning::FollowOffset;
    camera.PositionDamping = GameTuning::FollowDamping;
    camera.SetFollow(&target.GetTransform());
    camera.SetLookAt(&target.GetTransform());
    object.AddComponent<Gameplay::Camera::FollowCamera>(camera);
    object.AddComponent<Gameplay::Camera::FollowFraming>(camera, GameTuning::FollowOffset);
    return camera;
}

// Straight down on the board, its top up, the whole tray in a square with a little room round it.
Gameplay::Camera::PictureSnapshot& AddSnapshot(tb::GameObject& root) {
    tb::GameObject& object = root.CreateChild("PictureSnapshot");
    object.GetTransform().SetPosition({0, GameTuning::SnapshotHeight, 0});
    // Looking straight down, the usual up of +y would be parallel to the view and leave the roll
    // undefined; +z as up puts the board's far edge at the top of the image.
    object.GetTransform().SetRotation(tb::LookRotation({0, -1, 0}, {0, 0, 1}));
    auto& camera = object.AddComponent<tb::render::Camera>();
    // Half the frame over the height is the tangent of half the angle. With a half frame of 5 seen
    // from 10 up, atan(0.5) is about 26.6 degrees, so the field of view would be about 53.1.
    camera.FieldOfView = glm::degrees(2 * std::atan(GameTuning::SnapshotHalfFrame / GameTuning::SnapshotHeight));
    camera.CullingMask = BoardLayers::GroundMask();
    // Uncovered pixels are fully transparent but keep the tray's colour, so filtering at the edges
    // does not mix in black.
    camera.BackgroundColor = glm::vec4(glm::vec3(BoardPalette::Tray), 0);
    camera.SetEnabled(false);
    return object.AddComponent<Gameplay::Camera::PictureSnapshot>(
        Gameplay::Camera::PictureSnapshot::Settings{.Camera = &camera, .Size = GameTuning::SnapshotSize});
}

}  // namespace

CameraRigBuilder::Built CameraRigBuilder::Build(tb::GameObject& root, tb::Transform& ball) {
    tb::render::Camera& mainCamera = AddMainCamera(root);
    tb::GameObject& rigObject = root.CreateChild("CameraRig");
    auto& animator = rigObject.AddComponent<Animator>(std::vector<std::string>{"ShowFullPicture", "PlayerFollow"});
    auto& rig = rigObject.AddComponent<tb::camera::StateDrivenRig>();
    rig.SetAnimator(&animator);
    rig.Map(Animator::StringToHash("ShowFullPicture"), AddPictureCamera(rigObject));
    rig.Map(Animator::StringToHash("PlayerFollow"), AddFollowCamera(root, rigObject, ball));
    rig.DefaultBlend = {GameTuning::CameraBlendSeconds, tb::tween::Ease::InOutSine};
    // Applies in this direction only; going from the picture to the ball uses DefaultBlend.
    rig.SetBlend(Animator::StringToHash("PlayerFollow"), Animator::StringToHash("ShowFullPicture"),
                 {GameTuning::RevealBlendSeconds, tb::tween::Ease::InOutSine});
    auto& switcher = root.CreateChild("StateDrivenCamera")
                         .AddComponent<Gameplay::Camera::StateDrivenCamera>(
                             Gameplay::Camera::StateDrivenCamera::Settings{GameTuning::PreviewDelay, &animator});
    return {mainCamera, switcher, AddSnapshot(root)};
}

}  // namespace Pomrel::Scene

#pragma once

#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/task/Task.h"

namespace tb::camera {
class Animator;
}

namespace Pomrel::Gameplay::Camera {

// Chooses between the two views, the whole picture and the ball, by playing the camera state
// machine's states; the rig that listens to it blends between their virtual cameras. Registered with
// the scene scope as itself, for the goal popup and the image rule.
class StateDrivenCamera : public tb::Component {
public:
    // Authored.
    struct Settings {
        // How long the whole picture stays in view before the preview moves to the ball.
        float PreviewDelay = 0;
        // Expected to start in "ShowFullPicture".
        tb::camera::Animator* Animator = nullptr;
    };

    explicit StateDrivenCamera(const Settings& settings);

    tb::WeakRef<tb::camera::Animator> Animator;
    const int PlayerFollowState;
    const int ShowFullPictureState;

    // Each plays its state at once; an animator that is gone is an error (std::logic_error).
    void ShowFullPicture();
    void PlayerFollow();
    // The level's opening: waits `_previewDelay` s, moves to the ball, then waits the 2.7 s given to
    // that blend (all scaled time) and completes. Ends as cancelled, without touching this component,
    // when the component is destroyed meanwhile, and at its next wait once `level` is cancelled (the
    // level it opens has been left).
    tb::task::Task<> ShowPicturePreview(tb::CancellationToken level = {});

private:
    tb::task::Task<> Preview(tb::CancellationToken level);
    void Play(int stateHash);

    float _previewDelay;
};

}  // namespace Pomrel::Gameplay::Camera

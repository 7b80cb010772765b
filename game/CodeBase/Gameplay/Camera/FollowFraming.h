#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"

namespace tb::camera {
class VirtualCamera;
}

namespace Pomrel::Gameplay::Camera {

// Stands the ball-following camera nearer on a wide screen. Its offset is set for a phone held upright,
// where the picture's width is what must stay in view; a screen turned on its side shows the whole
// depth of the board from there and leaves the picture small in the middle, so from a tablet's shape
// on the way to a landscape one the offset shrinks to a share of itself. Set in the frame's late
// update (and when enabled, before the camera first lands), so that turning the screen mid-level takes
// effect at once, the camera's damping gliding it there.
class FollowFraming : public tb::Component {
public:
    // Upright up to this aspect (width over height), nearest from the other.
    static constexpr float UprightAspect = 0.75f;
    static constexpr float WideAspect = 4.0f / 3;
    static constexpr float WideShare = 0.7f;

    // Authored: the virtual camera and its offset for an upright screen.
    FollowFraming(tb::camera::VirtualCamera& virtualCamera, glm::vec3 uprightOffset);

    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

    // The share of the upright offset for a screen `aspect` wide.
    static float Share(float aspect);

private:
    void Apply();

    tb::WeakRef<tb::camera::VirtualCamera> _virtualCamera;
    glm::vec3 _uprightOffset;
};

}  // namespace Pomrel::Gameplay::Camera

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"

namespace tb::physics {
class Rigidbody;
}

namespace Pomrel::Gameplay::Camera {

// Keeps its object at the ball's lowest point plus an offset, for what sits under the ball (half the
// ball's X scale is its radius); optionally only while the ball is slow, so that a fast ball leaves it
// behind until it slows down.
class CopyBallPosWithOffset : public tb::Component {
public:
    // Authored.
    struct Settings {
        tb::physics::Rigidbody* BallBody = nullptr;
        glm::vec3 Offset{0};
        bool IgnoreIfSmallSpeed = false;
        float SmallSpeedThreshold = 0;  // units per second
    };

    explicit CopyBallPosWithOffset(const Settings& settings);

    void Update() override;

private:
    tb::WeakRef<tb::physics::Rigidbody> _ballBody;
    glm::vec3 _offset;
    bool _ignoreIfSmallSpeed;
    float _smallSpeedThreshold;
};

}  // namespace Pomrel::Gameplay::Camera

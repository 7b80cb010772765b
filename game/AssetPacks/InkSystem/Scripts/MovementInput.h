#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"

namespace tb {
class GameObject;
class Transform;
}

// A character's turning: each frame it turns towards MoveDirection (set by whatever drives it),
// unless blockRotationPlayer holds it; RotateToCamera turns a transform towards where the camera looks.
// Turns go `desiredRotationSpeed` of the remaining way per call, on the ground plane.
class MovementInput : public tb::Component {
public:
    // The camera's object: where it looks is where RotateToCamera turns.
    tb::WeakRef<tb::GameObject> cam;
    float desiredRotationSpeed = 0.1f;
    bool blockRotationPlayer = false;
    glm::vec3 MoveDirection{0};

    void Update() override;
    void RotateToCamera(tb::Transform& transform);

private:
    void TurnTowards(tb::Transform& transform, glm::vec3 direction) const;
};

#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace tb {
class Transform;
}

namespace tb::tween {

// Shortest: the rotation takes the short way to the end orientation. FullCircle: the Euler angles
// move from the current ones to the given ones, so -360 about z turns once all the way round.
enum class RotateMode { Shortest, FullCircle };

// Tweens of a transform, aimed at its object: they die with it, and Tweens::KillTweensOf(transform)
// finds them. Each reads its start when it first starts; the single-axis ones leave the other axes to
// whatever else moves them.
class TransformTweens {
public:
    static Tween Move(Transform& transform, glm::vec3 position, float duration);
    static Tween MoveX(Transform& transform, float x, float duration);
    static Tween MoveY(Transform& transform, float y, float duration);
    static Tween MoveZ(Transform& transform, float z, float duration);
    static Tween LocalMove(Transform& transform, glm::vec3 position, float duration);
    static Tween LocalMoveX(Transform& transform, float x, float duration);
    static Tween LocalMoveY(Transform& transform, float y, float duration);
    static Tween LocalMoveZ(Transform& transform, float z, float duration);

    static Tween Rotate(Transform& transform, glm::quat rotation, float duration);
    static Tween Rotate(Transform& transform, glm::vec3 eulerDegrees, float duration,
                        RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(Transform& transform, glm::quat rotation, float duration);
    static Tween LocalRotate(Transform& transform, glm::vec3 eulerDegrees, float duration,
                             RotateMode mode = RotateMode::Shortest);

    // Local scale.
    static Tween Scale(Transform& transform, glm::vec3 scale, float duration);
    static Tween Scale(Transform& transform, float scale, float duration);
    static Tween ScaleX(Transform& transform, float x, float duration);
    static Tween ScaleY(Transform& transform, float y, float duration);
    static Tween ScaleZ(Transform& transform, float z, float duration);
    // Swings the local scale along `punch` and back to where it was. `vibrato`: oscillations per
    // second; `elasticity` 0..1: how far the swings go back past the start.
    static Tween PunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                            float elasticity = 1);
};

}  // namespace tb::tween

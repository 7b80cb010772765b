/*
 * Makes tweens that read and write one property of a transform through small closures. The public
 * methods choose the property, axis and space; the helpers build a getter and a setter, and Aimed
 * passes them to the current TweenManager and ties the tween to the transform's object. The
 * closures keep a reference to the transform, so that tie is what stops a tween from touching a
 * transform that has gone with its object.
 */
#include "engine/tween/TransformTweens.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace tb::tween {
namespace {

// Read and Write must agree on what each value means, because Axis writes back a vector it has
// just read.
enum class Channel { Position, LocalPosition, LocalScale };

glm::vec3 Read(const Transform& t, Channel channel) {
    switch (channel) {
        case Channel::Position:
            return t.Position();
        case Channel::LocalPosition:
            return t.LocalPosition();
        case Channel::LocalScale:
            return t.LocalScale();
    }
    // The cases cover every enumerator, so this is reached only by a value outside the enum.
    return {};
}

void Write(Transform& t, Channel channel, glm::vec3 value) {
    switch (channel) {
        case Channel::Position:
            return t.SetPosition(value);
        case Channel::LocalPosition:
            return t.SetLocalPosition(value);
        case Channel::LocalScale:
            return t.SetLocalScale(value);
    }
}

// Needs a current world, since TweenManager::Current throws without one. The target is set before
// the tween is returned, so callers never get an untied one.
template <TweenValue T>
Tween Aimed(Transform& t, InplaceFunction<T()> getter, InplaceFunction<void(T)> setter, T end, float duration) {
    return TweenManager::Current()
        .To<T>(std::move(getter), std::move(setter), end, duration)
        .SetTarget(t.GetGameObject());
}

Tween Whole(Transform& t, Channel c, glm::vec3 end, float duration) {
    // The channel is captured by value because the parameter is gone when the closures run.
    // Capturing `t` by reference binds to the transform itself, not to the parameter.
    return Aimed<glm::vec3>(
        t, [&t, c] { return Read(t, c); }, [&t, c](glm::vec3 v) { Write(t, c, v); }, end, duration);
}

Tween Axis(Transform& t, Channel c, int axis, float end, float duration) {
    auto setter = [&t, c, axis](float v) {
        // Reads the whole vector anew on each write, so the other axes keep what other tweens or
        // code gave them. With axis 1 and a value of 5, (1, 2, 3) becomes (1, 5, 3), and MoveX and
        // MoveY can run side by side.
        glm::vec3 value = Read(t, c);
        value[axis] = v;
        Write(t, c, value);
    };
    return Aimed<float>(
        t, [&t, c, axis] { return Read(t, c)[axis]; }, setter, end, duration);
}

// Tweens the orientation as one quaternion, so whole turns in the end value are lost.
Tween Turn(Transform& t, bool local, glm::quat end, float duration) {
    auto getter = [&t, local] { return local ? t.LocalRotation() : t.Rotation(); };
    auto setter = [&t, local](glm::quat q) { local ? t.SetLocalRotation(q) : t.SetRotation(q); };
    return Aimed<glm::quat>(t, getter, setter, end, duration);
}

// Tweens the three angles as a plain vector, so each runs through all values between its start and
// its end.
Tween TurnEuler(Transform& t, bool local, glm::vec3 end, float duration) {
    auto getter = [&t, local] { return local ? t.LocalEulerAngles() : t.EulerAngles(); };
    auto setter = [&t, local](glm::vec3 e) { local ? t.SetLocalEulerAngles(e) : t.SetEulerAngles(e); };
    return Aimed<glm::vec3>(t, getter, setter, end, duration);
}

Tween TurnBy(Transform& t, bool local, glm::vec3 euler, float duration, RotateMode mode) {
    // As an orientation, -360 degrees about z equals 0, and from there Turn would have no way to
    // go. As angles, the same tween passes -90, -180 and -270.
    if (mode == RotateMode::FullCircle) return TurnEuler(t, local, euler, duration);
    return Turn(t, local, QuatFromEuler(euler), duration);
}

}  // namespace

Tween TransformTweens::Move(Transform& t, glm::vec3 p, float d) { return Whole(t, Channel::Position, p, d); }
// Axis numbers index a glm vector: 0 is x, 1 is y, 2 is z.
Tween TransformTweens::MoveX(Transform& t, float x, float d) { return Axis(t, Channel::Position, 0, x, d); }
Tween TransformTweens::MoveY(Transform& t, float y, float d) { return Axis(t, Channel::Position, 1, y, d); }
Tween TransformTweens::MoveZ(Transform& t, float z, float d) { return Axis(t, Channel::Position, 2, z, d); }

Tween TransformTweens::LocalMove(Transform& t, glm::vec3 p, float d) {
    return Whole(t, Channel::LocalPosition, p, d);
}
Tween TransformTweens::LocalMoveX(Transform& t, float x, float d) {
    return Axis(t, Channel::LocalPosition, 0, x, d);
}
Tween TransformTweens::LocalMoveY(Transform& t, float y, float d) {
    return Axis(t, Channel::LocalPosition, 1, y, d);
}
Tween TransformTweens::LocalMoveZ(Transform& t, float z, float d) {
    return Axis(t, Channel::LocalPosition, 2, z, d);
}

// Takes no mode, because a quaternion cannot tell a full turn from none. The flag passed on
// chooses the space: false for world, true for local.
Tween TransformTweens::Rotate(Transform& t, glm::quat r, float d) { return Turn(t, false, r, d); }
Tween TransformTweens::Rotate(Transform& t, glm::vec3 euler, float d, RotateMode mode) {
    return TurnBy(t, false, euler, d, mode);
}
Tween TransformTweens::LocalRotate(Transform& t, glm::quat r, float d) { return Turn(t, true, r, d); }
Tween TransformTweens::LocalRotate(Transform& t, glm::vec3 euler, float d, RotateMode mode) {
    return TurnBy(t, true, euler, d, mode);
}

Tween TransformTweens::Scale(Transform& t, glm::vec3 s, float d) {
    return Whole(t, Channel::LocalScale, s, d);
}
// Gives all three axes the same end value: 2 becomes (2, 2, 2), so an uneven scale ends up even.
Tween TransformTweens::Scale(Transform& t, float s, float d) { return Scale(t, glm::vec3(s), d); }
Tween TransformTweens::ScaleX(Transform& t, float x, float d) {
    return Axis(t, Channel::LocalScale, 0, x, d);
}
Tween TransformTweens::ScaleY(Transform& t, float y, float d) {
    return Axis(t, Channel::LocalScale, 1, y, d);
}
Tween TransformTweens::ScaleZ(Transform& t, float z, float d) {
    return Axis(t, Channel::LocalScale, 2, z, d);
}

// Does not go through Aimed, because `punch` is an offset to swing along and not a scale to end
// on. It therefore has to set the target itself.
Tween TransformTweens::PunchScale(Transform& t, glm::vec3 punch, float d, int vibrato, float elasticity) {
    auto getter = [&t] { return t.LocalScale(); };
    auto setter = [&t](glm::vec3 s) { t.SetLocalScale(s); };
    return TweenManager::Current()
        .Punch(getter, setter, punch, d, vibrato, elasticity)
        .SetTarget(t.GetGameObject());
}

}  // namespace tb::tween

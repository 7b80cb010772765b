#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCompoundShape;
class btEmptyShape;
class btRigidBody;
class btTransform;

namespace tb::physics {

class BulletWorld;
class Collider;
class ContactTracker;
class PhysicsWorld;
class SpringJoint;

// What the transform shows between steps. Game code in FixedUpdate and Update always sees the last
// step's pose; with Interpolate, LateUpdate and rendering see a blend of the last two steps' poses
// that trails the simulation by less than one step.
enum class RigidbodyInterpolation { None, Interpolate };

// A simulated body made of the colliders on its own object; bodies on child objects are bodies of their
// own. Its centre of mass is the object's origin. Game code may move its Transform between steps: the
// body follows (a teleport that keeps its velocity). Values set here take effect in the next step and
// read back at once.
//
// Continuous collision: a step that would carry the body further than 5 % of the radius of its sphere
// colliders (the largest sphere around its origin inside them) sweeps a sphere 5 % smaller along the
// way; on a hit the body stops there with its velocity, overlapping what it hit by at most 5 % of
// the radius, and the contact takes over in the next step. Bodies without spheres are not swept.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 velocity);
    glm::vec3 AngularVelocity() const;  // radians per second
    void SetAngularVelocity(glm::vec3 velocity);

    float Mass() const { return _mass; }
    void SetMass(float mass);
    // Linear damping per second: each step multiplies the velocity by 1 / (1 + step length × Drag),
    // before gravity and contacts act.
    float Drag() const { return _drag; }
    void SetDrag(float drag) { _drag = drag; }
    // The same for the angular velocity.
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag) { _angularDrag = drag; }
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    // Kinematic bodies ignore forces and follow their Transform; dynamic bodies push off them.
    bool IsKinematic() const { return _kinematic; }
    void SetKinematic(bool kinematic);
    RigidbodyInterpolation Interpolation() const { return _interpolation; }
    void SetInterpolation(RigidbodyInterpolation interpolation) { _interpolation = interpolation; }
    bool FreezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freeze);

    // The simulated pose, which the transform may show blended with the previous one.
    glm::vec3 Position() const;
    glm::quat Rotation() const;

    // A force in newtons over the next step.
    void AddForce(glm::vec3 force);
    // An impulse in newton-seconds: the velocity changes at once.
    void AddImpulse(glm::vec3 impulse);

    // The colliders making up the body's shape.
    const std::vector<Collider*>& Colliders() const { return _colliders; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ContactTracker;
    friend class PhysicsWorld;
    friend class SpringJoint;

    struct Pose {
        glm::vec3 Position{0};
        glm::quat Rotation{1, 0, 0, 0};
    };

    btRigidBody& Body() const { return *_body; }
    void AddTo(BulletWorld& bullet);
    void RemoveFrom(BulletWorld& bullet);
    void RebuildShape();
    void UpdateMassProperties();
    void UpdateSweep();
    void UpdateGravity();
    void Teleport(glm::vec3 position, glm::quat rotation);
    bool TransformMoved() const;
    bool NeedsNewShape() const;
    void FollowTransform(BulletWorld& bullet);
    void BeginStep(float seconds);
    void WritePose();
    // What the transform shows: the blend of the last two steps' poses, or the last step's.
    bool Blends() const;
    void ShowBlend(float alpha);
    void ShowStep();
    void Show(const Pose& pose);
    void MarkSynced();

    std::unique_ptr<btEmptyShape> _empty;
    std::unique_ptr<btCompoundShape> _compound;
    std::unique_ptr<btRigidBody> _body;
    std::vector<Collider*> _colliders;
    PhysicsWorld* _world = nullptr;
    float _mass = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _kinematic = false;
    bool _freezeRotation = false;
    RigidbodyInterpolation _interpolation = RigidbodyInterpolation::None;
    Pose _previous;
    Pose _current;
    glm::vec3 _stepVelocity{0};  // velocity when the last step began
    uint64_t _syncedVersion = 0;
};

}  // namespace tb::physics

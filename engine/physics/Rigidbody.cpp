/*
 * Wraps one Bullet rigid body and keeps it in line with the object's transform and colliders. The
 * Bullet body exists from construction, but joins a simulation only when OnEnable hands it to the
 * physics world. FollowTransform carries outside changes of the transform into Bullet. BeginStep
 * must run before the Bullet step, to save the old pose and apply drag, and WritePose after it, to
 * read the new pose back. The two saved poses then feed ShowBlend and ShowStep.
 */
#include "engine/physics/Rigidbody.h"

#include <cassert>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/BulletObjects.h"
#include "engine/physics/bullet/BulletWorld.h"

namespace tb::physics {
namespace {

// How deep, as a share of its core radius, a fast body may sink into what it lands on. It sweeps a
// sphere that much smaller than its core, so that a body stopped by the sweep overlaps what it hit and
// the next step finds the contact; steps shorter than that depth need no sweep.
constexpr float kLandingDepth = 0.05f;

}  // namespace

// The empty shape stands in until there are colliders, since Bullet does not simulate a body
// without a shape. No motion state is passed, so poses are read from and written to the world
// transform directly.
Rigidbody::Rigidbody() : _empty(std::make_unique<btEmptyShape>()) {
    btRigidBody::btRigidBodyConstructionInfo info(_mass, nullptr, _empty.get(), btVector3(1, 1, 1));
    _body = std::make_unique<btRigidBody>(info);
    // Bodies never sleep: game code sets velocities every step and expects them to act.
    _body->setActivationState(DISABLE_DEACTIVATION);
    Tag(*_body, *this);
}

Rigidbody::~Rigidbody() {
    // Bullet's world holds a raw pointer to the body, so it has to leave before _body is
    // destroyed.
    if (_world) _world->RemoveBody(*this);
}

glm::vec3 Rigidbody::Velocity() const { return ToGlm(_body->getLinearVelocity()); }

void Rigidbody::SetVelocity(glm::vec3 velocity) { _body->setLinearVelocity(ToBt(velocity)); }

glm::vec3 Rigidbody::AngularVelocity() const { return ToGlm(_body->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(glm::vec3 velocity) { _body->setAngularVelocity(ToBt(velocity)); }

void Rigidbody::SetMass(float mass) {
    assert(mass > 0);
    _mass = mass;
    UpdateMassProperties();
}

void Rigidbody::SetUseGravity(bool use) {
    _useGravity = use;
    UpdateGravity();
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (_kinematic == kinematic) return;
    // _mass keeps its value while the body is kinematic, so switching back restores it.
    _kinematic = kinematic;
    // Bullet files kinematic bodies with the static ones, so the body has to be added again.
    if (_world) {
        _world->RebuildBody(*this);
    } else {
        UpdateMassProperties();
    }
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    _freezeRotation = freeze;
    _body->setAngularFactor(freeze ? 0 : 1);
    // A zero angular factor only stops new spin from building up; spin the body already has must
    // be cleared here.
    if (freeze) _body->setAngularVelocity(btVector3(0, 0, 0));
}

glm::vec3 Rigidbody::Position() const { return ToGlm(_body->getWorldTransform().getOrigin()); }

glm::quat Rigidbody::Rotation() const { return ToGlm(_body->getWorldTransform().getRotation()); }

void Rigidbody::AddForce(glm::vec3 force) { _body->applyCentralForce(ToBt(force)); }

void Rigidbody::AddImpulse(glm::vec3 impulse) { _body->applyCentralImpulse(ToBt(impulse)); }

void Rigidbody::OnEnable() { PhysicsWorld::Of(GetScene().GetWorld()).AddBody(*this); }

void Rigidbody::OnDisable() {
    if (_world) _world->RemoveBody(*this);
}

void Rigidbody::AddTo(BulletWorld& bullet) {
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (_kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // This replaces the whole flag set, so it comes before UpdateMassProperties, which makes
    // Bullet set or clear its static flag by mass. Both must be done before addRigidBody, which
    // picks the collision group from these flags.
    _body->setCollisionFlags(flags);
    UpdateMassProperties();
    bullet.Dynamics().addRigidBody(_body.get());
    // Comes after the add because addRigidBody gives a dynamic body the Bullet world's own gravity
    // unless the body's flag forbids it.
    UpdateGravity();
}

void Rigidbody::RemoveFrom(BulletWorld& bullet) { bullet.Dynamics().removeRigidBody(_body.get()); }

void Rigidbody::RebuildShape() {
    // The compound below keeps plain pointers to the colliders' shapes, so outdated shapes are
    // rebuilt before it is filled.
    for (Collider* collider : _colliders) {
        if (collider->NeedsNewShape()) collider->BuildShape();
    }
    if (_colliders.empty()) {
        // The body is pointed at the other shape before the compound is freed; the reverse order
        // would leave it with a dangling pointer.
        _body->setCollisionShape(_empty.get());
        _compound.reset();
    } else {
        // Child i is _colliders[i]: Bullet reports contacts and hits by that index.
        auto compound = std::make_unique<btCompoundShape>();
        for (Collider* collider : _colliders) {
            compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(collider->ScaledCenter())),
                                    &collider->Shape());
        }
        _body->setCollisionShape(compound.get());
        _compound = std::move(compound);
    }
    UpdateMassProperties();
    UpdateSweep();
}

// Kinematic bodies get mass 0, which Bullet treats as immovable. A dynamic body without colliders
// keeps an inertia of (1, 1, 1), so it can still turn.
void Rigidbody::UpdateMassProperties() {
    if (_kinematic) {
        _body->setMassProps(0, btVector3(0, 0, 0));
        _body->updateInertiaTensor();
        return;
    }
    // Each collider carries an equal share of the mass; offsets add by the parallel-axis rule.
    btVector3 inertia(1, 1, 1);
    if (!_colliders.empty()) {
        inertia.setZero();
        float share = _mass / static_cast<float>(_colliders.size());
        for (Collider* collider : _colliders) {
            btVector3 own;
            collider->Shape().calculateLocalInertia(share, own);
            glm::vec3 c = collider->ScaledCenter();
            // With mass 2 and two colliders at x = 1 and x = -1, each share is 1 and each offset
            // adds (0, 1, 1), so the pair adds (0, 2, 2) to the colliders' own inertia.
            inertia += own + share * btVector3(c.y * c.y + c.z * c.z, c.x * c.x + c.z * c.z, c.x * c.x + c.y * c.y);
        }
    }
    _body->setMassProps(_mass, inertia);
    _body->updateInertiaTensor();
}

void Rigidbody::UpdateSweep() {
    float radius = 0;
    for (Collider* collider : _colliders)
        radius = glm::max(radius, collider->CoreRadius(collider->_builtScale));
    // A core radius of 0.5 sweeps a sphere of 0.475 once a step moves the body more than 0.025. A
    // radius of 0 gives a threshold of 0, which switches Bullet's sweep off.
    _body->setCcdSweptSphereRadius(radius * (1 - kLandingDepth));
    _body->setCcdMotionThreshold(radius * kLandingDepth);
}

// Wanting gravity while outside a world changes nothing yet; AddTo calls this again once the body
// is added. The flag keeps Bullet from handing its world gravity to a body that opted out.
void Rigidbody::UpdateGravity() {
    if (_useGravity && _world) {
        _body->setFlags(_body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        _body->setGravity(ToBt(_world->Gravity()));
    } else if (!_useGravity) {
        _body->setFlags(_body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        _body->setGravity(btVector3(0, 0, 0));
    }
}

void Rigidbody::Teleport(glm::vec3 position, glm::quat rotation) {
    btTransform pose = ToBt(position, rotation);
    _body->setWorldTransform(pose);
    _body->setInterpolationWorldTransform(pose);
    // Both poses are set so that a blend does not slide the object across the jump.
    _previous = _current = Pose{position, rotation};
}

bool Rigidbody::TransformMoved() const { return GetTransform().WorldVersion() != _syncedVersion; }

bool Rigidbody::NeedsNewShape() const {
    for (Collider* collider : _colliders) {
        if (collider->NeedsNewShape()) return true;
    }
    return false;
}

void Rigidbody::FollowTransform(BulletWorld& bullet) {
    if (!TransformMoved()) return;
    Teleport(GetTransform().Position(), GetTransform().Rotation());
    if (NeedsNewShape()) {
        _world->RebuildBody(*this);
    } else {
        // Refreshes the broadphase box, so that casts made before the next step find the body at
        // its new place.
        bullet.Dynamics().updateSingleAabb(_body.get());
    }
    MarkSynced();
}

void Rigidbody::BeginStep(float seconds) {
    _previous = _current;
    // Taken before drag and the step's contacts change the velocity.
    _stepVelocity = _kinematic ? glm::vec3(0) : Velocity();
    if (_kinematic) return;
    // Dividing keeps the direction for any drag of 0 or more: with drag 5 and a step of 0.02 s, a
    // speed of 11 becomes 10.
    _body->setLinearVelocity(_body->getLinearVelocity() / (1 + seconds * _drag));
    _body->setAngularVelocity(_body->getAngularVelocity() / (1 + seconds * _angularDrag));
}

void Rigidbody::WritePose() {
    _current = Pose{Position(), Rotation()};
    // A kinematic body takes its pose from the transform, so nothing is written back to it.
    if (!_kinematic) Show(_current);
}

bool Rigidbody::Blends() const {
    return _interpolation == RigidbodyInterpolation::Interpolate && !_kinematic;
}

void Rigidbody::ShowBlend(float alpha) {
    // An alpha of 0 shows the previous pose and 1 the current one; going from x = 0 to x = 2, an
    // alpha of 0.25 shows 0.5.
    Show({glm::mix(_previous.Position, _current.Position, alpha),
          glm::slerp(_previous.Rotation, _current.Rotation, alpha)});
}

void Rigidbody::ShowStep() { Show(_current); }

void Rigidbody::Show(const Pose& pose) {
    GetTransform().SetPosition(pose.Position);
    GetTransform().SetRotation(pose.Rotation);
}

// Stores the version TransformMoved compares with; any other version later makes FollowTransform
// teleport the body.
void Rigidbody::MarkSynced() { _syncedVersion = GetTransform().WorldVersion(); }

}  // namespace tb::physics

/*
 * Keeps a collider's Bullet shape, and its own static object while no body has it, in step with
 * the transform and the shape's source data. OnEnable registers with the PhysicsWorld, which joins
 * the collider to a body or calls MakeStatic, and FollowTransform then catches up with later
 * moves. The static object points at the shape, so it has to leave the simulation before the shape
 * is replaced.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/BulletObjects.h"
#include "engine/physics/bullet/BulletWorld.h"

namespace tb::physics {

Collider::Collider() = default;

Collider::~Collider() {
    // Normally gone at OnDisable; this covers an object freed without its life cycle running out.
    if (_world) _world->RemoveCollider(*this);
}

const PhysicsMaterial& Collider::EffectiveMaterial() const {
    return _material ? *_material : PhysicsMaterial::Default();
}

glm::vec2 Collider::TextureCoordAt(glm::vec3, int) const { return glm::vec2(0); }

float Collider::CoreRadius(glm::vec3) const { return 0; }

void Collider::OnEnable() { PhysicsWorld::Of(GetScene().GetWorld()).AddCollider(*this); }

void Collider::OnDisable() {
    if (_world) _world->RemoveCollider(*this);
}

// The flag goes first because the rebuild asks NeedsNewShape. On an unregistered collider it
// simply waits for the next build.
void Collider::ShapeChanged() {
    _shapeDirty = true;
    if (_world) _world->RebuildCollider(*this);
}

// Reads the static object directly, so call it only while IsStatic() holds.
glm::vec3 Collider::StaticPosition() const { return ToGlm(_static->getWorldTransform().getOrigin()); }

glm::quat Collider::StaticRotation() const { return ToGlm(_static->getWorldTransform().getRotation()); }

bool Collider::NeedsNewShape() const {
    return !_shape || _shapeDirty || SourceChanged() || GetTransform().LossyScale() != _builtScale;
}

// Assigning the new shape frees the old one, so no object in the simulation may still use it.
void Collider::BuildShape() {
    _builtScale = GetTransform().LossyScale();
    _shape = CreateShape(_builtScale);
    _shapeDirty = false;
}

glm::vec3 Collider::ScaledCenter() const { return LocalCenter() * GetTransform().LossyScale(); }

// The centre is scaled before it is rotated: a local centre of (1, 0, 0) at scale 2 lies 2 units
// from the object's origin, along its turned X axis.
btTransform Collider::StaticTransform() const {
    const Transform& t = GetTransform();
    return ToBt(t.Position() + t.Rotation() * ScaledCenter(), t.Rotation());
}

void Collider::MakeStatic(BulletWorld& bullet) {
    // A shape that still fits is kept, for example when the collider is enabled again at the same
    // scale.
    if (NeedsNewShape()) BuildShape();
    _static = std::make_unique<btCollisionObject>();
    _static->setCollisionShape(_shape.get());
    _static->setWorldTransform(StaticTransform());
    _static->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                               btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    Tag(*_static, *this);
    bullet.AddStatic(*_static);
    _syncedVersion = GetTransform().WorldVersion();
}

void Collider::RemoveStatic(BulletWorld& bullet) {
    if (!_static) return;
    // Bullet holds a plain pointer to the object, so it is taken out before it is freed.
    bullet.Dynamics().removeCollisionObject(_static.get());
    _static.reset();
}

void Collider::FollowTransform(BulletWorld& bullet) {
    uint64_t version = GetTransform().WorldVersion();
    // Source data can change while the transform stands still, so the version alone does not
    // settle it.
    if (version == _syncedVersion && !SourceChanged()) return;
    if (NeedsNewShape()) {
        RemoveStatic(bullet);
        MakeStatic(bullet);
        return;
    }
    _static->setWorldTransform(StaticTransform());
    // Moves the broadphase box too, so that a cast made before the next step finds the collider in
    // its new place.
    bullet.Dynamics().updateSingleAabb(_static.get());
    _syncedVersion = version;
}

}  // namespace tb::physics

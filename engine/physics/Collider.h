#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsMaterial.h"

class btCollisionObject;
class btCollisionShape;
class btTransform;

namespace tb::physics {

class BulletWorld;
class ContactTracker;
class PhysicsWorld;
class Rigidbody;

// Base of the shapes objects collide with. On an object with a Rigidbody the collider is part of that
// body's shape; elsewhere it is static and follows its Transform whenever game code moves it. Sizes
// follow the transform's lossy scale. A disabled collider takes no part in anything.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    const std::shared_ptr<const PhysicsMaterial>& Material() const { return _material; }
    // Null means no material: PhysicsMaterial::Default(). Contact points made from now on use the new
    // one, so a contact that begins in the next step responds with it.
    void SetMaterial(std::shared_ptr<const PhysicsMaterial> material) { _material = std::move(material); }
    const PhysicsMaterial& EffectiveMaterial() const;

    // The body this collider belongs to; null while it is static.
    Rigidbody* AttachedRigidbody() const { return _body; }

    // Texture coordinate at a surface point of the given triangle, as casts report it; (0, 0) here.
    virtual glm::vec2 TextureCoordAt(glm::vec3 worldPoint, int triangle) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The shape at this world scale, around the collider's own centre.
    virtual std::unique_ptr<btCollisionShape> CreateShape(glm::vec3 scale) = 0;
    // Where that centre sits in the object's local space.
    virtual glm::vec3 LocalCenter() const { return glm::vec3(0); }
    // The radius of a sphere around the object's origin that lies inside the shape at this world scale;
    // a body sweeps it between steps so that it cannot tunnel through thin colliders. 0: none.
    virtual float CoreRadius(glm::vec3 scale) const;
    // Triangle meshes never join a body: they stay static.
    virtual bool CanJoinBody() const { return true; }
    // True when the data the shape was made from has changed since.
    virtual bool SourceChanged() const { return false; }
    // Call after changing a property the shape is made from.
    void ShapeChanged();

    const btCollisionShape* BuiltShape() const { return _shape.get(); }
    bool IsStatic() const { return _static != nullptr; }
    // World pose of a static collider's shape, as the simulation holds it.
    glm::vec3 StaticPosition() const;
    glm::quat StaticRotation() const;

private:
    friend class ContactTracker;
    friend class PhysicsWorld;
    friend class Rigidbody;

    bool NeedsNewShape() const;
    void BuildShape();
    btCollisionShape& Shape() const { return *_shape; }
    glm::vec3 ScaledCenter() const;
    btTransform StaticTransform() const;
    void MakeStatic(BulletWorld& bullet);
    void RemoveStatic(BulletWorld& bullet);
    void FollowTransform(BulletWorld& bullet);

    std::shared_ptr<const PhysicsMaterial> _material;
    PhysicsWorld* _world = nullptr;
    Rigidbody* _body = nullptr;
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _static;
    glm::vec3 _builtScale{1};
    bool _shapeDirty = true;
    uint64_t _syncedVersion = 0;
    uint64_t _id = 0;  // registration with the world, 0 when not registered
};

}  // namespace tb::physics

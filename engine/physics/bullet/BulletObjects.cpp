/*
 * Links Bullet collision objects to the engine components behind them. Tag stores a kind in the
 * user index and the component's address in the untyped user pointer, so the lookups check the
 * kind before they cast.
 */
#include "engine/physics/bullet/BulletObjects.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace tb::physics {
namespace {
// Neither value equals Bullet's default user index of -1, so lookups on an untagged object return
// null.
enum Kind : int { kStaticCollider = 1, kBody = 2 };
}

void Tag(btCollisionObject& object, Collider& collider) {
    object.setUserIndex(kStaticCollider);
    object.setUserPointer(&collider);
}

void Tag(btCollisionObject& object, Rigidbody& body) {
    object.setUserIndex(kBody);
    object.setUserPointer(&body);
}

Collider* ColliderOf(const btCollisionObject& object, int childIndex) {
    if (object.getUserIndex() == kStaticCollider) return static_cast<Collider*>(object.getUserPointer());
    Rigidbody* body = BodyOf(object);
    // An index of -1, or one past the last collider, names no child and gives null.
    if (!body || childIndex < 0 || childIndex >= static_cast<int>(body->Colliders().size())) return nullptr;
    return body->Colliders()[childIndex];
}

GameObject* OwnerOf(const btCollisionObject& object) {
    if (object.getUserIndex() == kStaticCollider) return &static_cast<Collider*>(object.getUserPointer())->GetGameObject();
    Rigidbody* body = BodyOf(object);
    return body ? &body->GetGameObject() : nullptr;
}

Rigidbody* BodyOf(const btCollisionObject& object) {
    return object.getUserIndex() == kBody ? static_cast<Rigidbody*>(object.getUserPointer()) : nullptr;
}

}  // namespace tb::physics

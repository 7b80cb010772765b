#pragma once

class btCollisionObject;

namespace tb {
class GameObject;
}

// Which engine component a Bullet collision object stands for. A static collider is its own object; a
// Rigidbody's object has one compound child per collider, and Bullet reports the child's index.
namespace tb::physics {

class Collider;
class Rigidbody;

void Tag(btCollisionObject& object, Collider& collider);
void Tag(btCollisionObject& object, Rigidbody& body);
// The collider hit on `object`; `childIndex` picks it on bodies and is ignored on static colliders.
Collider* ColliderOf(const btCollisionObject& object, int childIndex);
GameObject* OwnerOf(const btCollisionObject& object);
Rigidbody* BodyOf(const btCollisionObject& object);

}  // namespace tb::physics

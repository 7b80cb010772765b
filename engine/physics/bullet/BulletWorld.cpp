#include "engine/physics/bullet/BulletWorld.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/bullet/BulletObjects.h"

namespace tb::physics {
namespace {

// Bullet calls this for every contact point it makes or renews (all our objects ask for it), so each
// point takes friction and bounce from the two colliders' materials as they are at that moment.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                      const btCollisionObjectWrapper* b, int, int indexB) {
    const Collider* colliderA = ColliderOf(*a->getCollisionObject(), indexA);
    const Collider* colliderB = ColliderOf(*b->getCollisionObject(), indexB);
    const PhysicsMaterial& materialA = colliderA ? colliderA->EffectiveMaterial() : PhysicsMaterial::Default();
    const PhysicsMaterial& materialB = colliderB ? colliderB->EffectiveMaterial() : PhysicsMaterial::Default();
    point.m_combinedFriction = PhysicsMaterial::CombinedFriction(materialA, materialB);
    point.m_combinedRestitution = PhysicsMaterial::CombinedBounciness(materialA, materialB);
    point.m_combinedRollingFriction = 0;
    point.m_combinedSpinningFriction = 0;
    return true;
}

}  // namespace

BulletWorld::BulletWorld(const LayerCollisionMatrix& matrix)
    : _dispatcher(_configuration, matrix), _dynamics(&_dispatcher, &_broadphase, &_solver, &_configuration) {
    // Bullet's hook is one global; it only reads the two objects it is given, so every world shares it.
    gContactAddedCallback = &CombineMaterials;
    _dynamics.setGravity(btVector3(0, -9.81f, 0));
}

void BulletWorld::AddStatic(btCollisionObject& object) {
    _dynamics.addCollisionObject(&object, btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
}

}  // namespace tb::physics

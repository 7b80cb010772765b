/*
 * Filters collision pairs by the layers of their owning objects. The constructor installs
 * NearCallback, which asks needsCollision about each overlapping pair it is handed, then either
 * passes the pair to Bullet's default handling or destroys its collision algorithm.
 */
#include "engine/physics/bullet/LayerDispatcher.h"

#include "engine/core/GameObject.h"
#include "engine/physics/bullet/BulletObjects.h"

namespace tb::physics {

LayerDispatcher::LayerDispatcher(btCollisionConfiguration& configuration, const LayerCollisionMatrix& matrix)
    : btCollisionDispatcher(&configuration), _matrix(matrix) {
    setNearCallback(&LayerDispatcher::NearCallback);
}

bool LayerDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    if (!btCollisionDispatcher::needsCollision(a, b)) return false;
    const GameObject* ownerA = OwnerOf(*a);
    const GameObject* ownerB = OwnerOf(*b);
    // An object without an owner has no layer to look up, so it collides with nothing.
    return ownerA && ownerB && _matrix.Collides(ownerA->Layer(), ownerB->Layer());
}

void LayerDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                   const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (dispatcher.needsCollision(a, b)) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    // The default callback would skip the pair but keep its old contact points, which the solver would
    // go on resolving: drop them.
    if (pair.m_algorithm) {
        // Destroying the algorithm releases its manifolds. The pointer must then be cleared, so
        // that the default callback creates a new algorithm if the pair is accepted again.
        pair.m_algorithm->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
        pair.m_algorithm = nullptr;
    }
}

}  // namespace tb::physics

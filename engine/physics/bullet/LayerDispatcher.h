#pragma once

#include <btBulletCollisionCommon.h>

#include "engine/physics/LayerCollisionMatrix.h"

namespace tb::physics {

// Bullet's dispatcher with the layer matrix applied to every pair in every step, with the layers as they
// are then: a pair whose layers stop colliding loses its contacts at once.
class LayerDispatcher : public btCollisionDispatcher {
public:
    LayerDispatcher(btCollisionConfiguration& configuration, const LayerCollisionMatrix& matrix);

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

    const LayerCollisionMatrix& _matrix;
};

}  // namespace tb::physics

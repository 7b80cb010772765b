#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/bullet/LayerDispatcher.h"
#include "engine/physics/bullet/SweptDynamicsWorld.h"

namespace tb::physics {

// The Bullet objects of one physics world, built and torn down in the order Bullet needs.
class BulletWorld {
public:
    explicit BulletWorld(const LayerCollisionMatrix& matrix);
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDiscreteDynamicsWorld& Dynamics() { return _dynamics; }
    btCollisionDispatcher& Dispatcher() { return _dispatcher; }

    void AddStatic(btCollisionObject& object);
    // Exactly one Bullet step of this length: no substeps, no interpolation of Bullet's own.
    void Step(float seconds) { _dynamics.stepSimulation(seconds, 0); }

private:
    btDefaultCollisionConfiguration _configuration;
    LayerDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    SweptDynamicsWorld _dynamics;
};

}  // namespace tb::physics

#pragma once

#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace tb::physics {

// Bullet's discrete world with its continuous collision applied to our bodies too. Bullet sweeps only
// bodies whose own shape is convex, and ours are compounds (one child per collider), so here every
// moving body whose step would carry it further than its CCD motion threshold sweeps its CCD sphere
// from where it is to where the step would put it; on a hit it stops where the sphere first touches,
// keeping its velocity, and the contact takes over in the next step. Pairs that already touch are left
// to the contact solver, as in Bullet.
class SweptDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void integrateTransforms(btScalar timeStep) override;

private:
    // The fraction of the step's motion at which the body's CCD sphere first touches another object, if
    // the motion is long enough to check.
    btScalar HitFraction(btRigidBody& body, btScalar timeStep);

    std::vector<std::pair<btRigidBody*, btTransform>> _stopped;
};

}  // namespace tb::physics

/*
 * Stops fast bodies at the first surface their CCD sphere meets instead of letting a step carry
 * them through it. integrateTransforms first asks HitFraction how far each body can go, then lets
 * Bullet move everything, and finally puts the stopped bodies back at their hit positions.
 * HitFraction runs the sweep, with SweepHit choosing which objects and surfaces count.
 */
#include "engine/physics/bullet/SweptDynamicsWorld.h"

namespace tb::physics {
namespace {

// The closest hit of a body's sweep on anything it collides with and does not touch yet, moving into it.
class SweepHit : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepHit(btRigidBody& body, const btVector3& to, btDispatcher& dispatcher, btOverlappingPairCache& pairs)
        : ClosestConvexResultCallback(body.getWorldTransform().getOrigin(), to),
          _body(body),
          _dispatcher(dispatcher),
          _pairs(pairs) {
        // The callback has its own default filter, so the body's group and mask are copied to make
        // the sweep obey the same broadphase filtering.
        m_collisionFilterGroup = body.getBroadphaseHandle()->m_collisionFilterGroup;
        m_collisionFilterMask = body.getBroadphaseHandle()->m_collisionFilterMask;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return other != &_body && ClosestConvexResultCallback::needsCollision(proxy) &&
               _dispatcher.needsCollision(&_body, other) && !Touching(proxy);
    }

    // The normal points out of the surface that was hit. Moving by (0, -1, 0) onto a floor with
    // normal (0, 1, 0) gives -1 and counts; a dot product of zero or more leaves the closest hit
    // as it was.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        // A surface the body moves along or away from does not stop it.
        if (normal.dot(m_convexToWorld - m_convexFromWorld) >= 0) return 1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    bool Touching(btBroadphaseProxy* proxy) const {
        btBroadphasePair* pair = _pairs.findPair(_body.getBroadphaseHandle(), proxy);
        // Without an overlapping pair or an algorithm there can be no contact points yet, so the
        // object remains a candidate for the sweep.
        if (!pair || !pair->m_algorithm) return false;
        _manifolds.resize(0);
        pair->m_algorithm->getAllContactManifolds(_manifolds);
        for (int i = 0; i < _manifolds.size(); ++i) {
            if (_manifolds[i]->getNumContacts() > 0) return true;
        }
        return false;
    }

    btRigidBody& _body;
    btDispatcher& _dispatcher;
    btOverlappingPairCache& _pairs;
    mutable btManifoldArray _manifolds;
};

}  // namespace

void SweptDynamicsWorld::integrateTransforms(btScalar timeStep) {
    _stopped.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        // All sweeps run before any body moves, so each sees the others where the step began,
        // whatever their order in the list.
        btScalar fraction = HitFraction(body, timeStep);
        if (fraction >= 1) continue;
        btTransform stop;
        // Shortening the time scales the travel: a fraction of 0.25 in a 0.02 s step predicts the
        // pose after 0.005 s, including the turn made by then.
        body.predictIntegratedTransform(timeStep * fraction, stop);
        _stopped.emplace_back(&body, stop);
    }
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    // This has to follow the base call, which moves these bodies the full distance and would
    // overwrite the stop.
    for (auto& [body, stop] : _stopped) body->proceedToTransform(stop);
}

btScalar SweptDynamicsWorld::HitFraction(btRigidBody& body, btScalar timeStep) {
    if (!body.isActive() || body.isStaticOrKinematicObject() || body.getCcdSquareMotionThreshold() <= 0)
        return 1;
    btTransform predicted;
    body.predictIntegratedTransform(timeStep, predicted);
    const btTransform& from = body.getWorldTransform();
    // Both sides are squared lengths, which avoids a square root.
    if ((predicted.getOrigin() - from.getOrigin()).length2() <= body.getCcdSquareMotionThreshold()) return 1;
    // The sphere is swept without turning: only where it goes matters.
    btTransform to(from.getBasis(), predicted.getOrigin());
    SweepHit hit(body, to.getOrigin(), *getDispatcher(), *getBroadphase()->getOverlappingPairCache());
    btSphereShape sphere(body.getCcdSweptSphereRadius());
    convexSweepTest(&sphere, from, to, hit);
    return hit.hasHit() ? hit.m_closestHitFraction : 1;
}

}  // namespace tb::physics

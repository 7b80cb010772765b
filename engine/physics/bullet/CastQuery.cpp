/*
 * Answers ray and sphere casts against a Bullet world, limited to a layer mask. A ray is a single
 * Bullet ray test, while a sphere cast first looks for colliders it already touches and sweeps
 * only if there are none. The callbacks filter objects by layer before their shapes are tested and
 * remember which child or triangle was hit. MakeHit turns that index and the geometry into the
 * engine's result.
 */
#include "engine/physics/bullet/CastQuery.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/BulletObjects.h"

namespace tb::physics {
namespace {

bool InMask(const btBroadphaseProxy& proxy, uint32_t mask) {
    // The owner's layer is read during the query, so a changed layer counts from the next cast on.
    // Objects without an owner are skipped.
    const GameObject* owner = OwnerOf(*static_cast<const btCollisionObject*>(proxy.m_clientObject));
    return owner && Layers::Contains(mask, owner->Layer());
}

// Bullet reports compound children and mesh triangles through the same index; which one it is depends
// on the object.
RaycastHit MakeHit(const btCollisionObject& object, int index, glm::vec3 point, glm::vec3 normal, float distance) {
    RaycastHit hit;
    hit.Point = point;
    hit.Normal = glm::normalize(normal);
    hit.Distance = distance;
    hit.Collider = ColliderOf(object, index);
    // On a body the index is the compound child's, even if that child is a mesh. InMask lets only
    // tagged objects through, so one that is not a body is a static collider and hit.Collider is
    // set here.
    if (BodyOf(object) == nullptr && object.getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
        hit.TriangleIndex = index;
        hit.TextureCoord = hit.Collider->TextureCoordAt(point, index);
    }
    return hit;
}

// Bullet's closest-hit callback for rays or sweeps, limited to the layer mask and remembering the
// compound child or triangle the hit is on.
template <class Closest, class LocalResult>
class ClosestInMask : public Closest {
public:
    ClosestInMask(const btVector3& from, const btVector3& to, uint32_t mask) : Closest(from, to), _mask(mask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Closest::needsCollision(proxy) && InMask(*proxy, _mask);
    }

    btScalar addSingleResult(LocalResult& result, bool normalInWorldSpace) override {
        // Results may arrive in any order. A farther one must not touch Index, or it would no
        // longer belong to the hit the base class keeps.
        if (result.m_hitFraction > this->m_closestHitFraction) return this->m_closestHitFraction;
        // Bullet passes no shape info for a plain convex shape, which has neither children nor
        // triangles.
        Index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return Closest::addSingleResult(result, normalInWorldSpace);
    }

    int Index = -1;

private:
    uint32_t _mask;
};

using RayCallback = ClosestInMask<btCollisionWorld::ClosestRayResultCallback, btCollisionWorld::LocalRayResult>;
using SweepCallback =
    ClosestInMask<btCollisionWorld::ClosestConvexResultCallback, btCollisionWorld::LocalConvexResult>;

// The deepest contact of a probe object that touches or overlaps colliders.
class OverlapCallback : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const btCollisionObject& probe, uint32_t mask) : _probe(probe), _mask(mask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ContactResultCallback::needsCollision(proxy) && InMask(*proxy, _mask);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        // Distances are negative when shapes overlap and positive when they are merely near. After
        // a contact at -0.02, one at -0.05 replaces it and one at -0.01 is ignored; a first
        // contact at exactly 0 counts as touching.
        if (point.getDistance() > 0 || (Object && point.getDistance() >= Depth)) return 0;
        // Bullet may report the probe on either side. Its normal points from B towards A, so it is
        // negated when the probe is B, which keeps it facing the probe.
        bool probeIsA = a->getCollisionObject() == &_probe;
        Object = probeIsA ? b->getCollisionObject() : a->getCollisionObject();
        Index = probeIsA ? indexB : indexA;
        Point = ToGlm(probeIsA ? point.getPositionWorldOnB() : point.getPositionWorldOnA());
        Normal = ToGlm(probeIsA ? point.m_normalWorldOnB : -point.m_normalWorldOnB);
        Depth = point.getDistance();
        return 0;
    }

    const btCollisionObject* Object = nullptr;
    int Index = -1;
    glm::vec3 Point{0};
    glm::vec3 Normal{0};
    float Depth = 0;

private:
    const btCollisionObject& _probe;
    uint32_t _mask;
};

}  // namespace

std::optional<RaycastHit> CastQuery::Ray(glm::vec3 origin, glm::vec3 direction, float maxDistance) const {
    // A direction of zero length cannot be normalized. The negated comparison also turns away a
    // NaN distance, which a plain "less than 0" would let through.
    if (glm::length(direction) <= 0 || !(maxDistance >= 0)) return std::nullopt;
    // An infinite maxDistance becomes kMaxDistance, as the end point needs usable coordinates.
    float distance = glm::min(maxDistance, kMaxDistance);
    btVector3 from = ToBt(origin);
    btVector3 to = ToBt(origin + glm::normalize(direction) * distance);
    RayCallback callback(from, to, _layerMask);
    _world.rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    // Bullet gives the hit as a fraction of the cast: 0.25 of a 40 unit ray is a distance of 10.
    return MakeHit(*callback.m_collisionObject, callback.Index, ToGlm(callback.m_hitPointWorld),
                   ToGlm(callback.m_hitNormalWorld), callback.m_closestHitFraction * distance);
}

std::optional<RaycastHit> CastQuery::Sphere(glm::vec3 origin, float radius, glm::vec3 direction,
                                            float maxDistance) const {
    if (glm::length(direction) <= 0 || !(maxDistance >= 0)) return std::nullopt;
    // A touching collider wins over anything further along, so Sweep runs only when nothing in the
    // mask touches the sphere at its start.
    if (auto touching = Overlap(origin, radius)) return touching;
    return Sweep(origin, radius, glm::normalize(direction), glm::min(maxDistance, kMaxDistance));
}

// Tests a temporary sphere that is never added to the world, so it cannot be found by other
// queries. Of several touching colliders, the deepest contact is returned, with distance 0.
std::optional<RaycastHit> CastQuery::Overlap(glm::vec3 center, float radius) const {
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(ToBt(center, glm::quat(1, 0, 0, 0)));
    OverlapCallback callback(probe, _layerMask);
    // contactTest is not const in Bullet, though it changes nothing in the world.
    const_cast<btCollisionWorld&>(_world).contactTest(&probe, callback);
    if (!callback.Object) return std::nullopt;
    return MakeHit(*callback.Object, callback.Index, callback.Point, callback.Normal, 0);
}

// The direction must have unit length, as Sphere ensures; otherwise the end point and the returned
// distance would disagree. The rotation stays at identity because turning a sphere changes
// nothing.
std::optional<RaycastHit> CastQuery::Sweep(glm::vec3 origin, float radius, glm::vec3 direction, float distance) const {
    btSphereShape sphere(radius);
    btTransform from = ToBt(origin, glm::quat(1, 0, 0, 0));
    btTransform to = ToBt(origin + direction * distance, glm::quat(1, 0, 0, 0));
    SweepCallback callback(from.getOrigin(), to.getOrigin(), _layerMask);
    _world.convexSweepTest(&sphere, from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    return MakeHit(*callback.m_hitCollisionObject, callback.Index, ToGlm(callback.m_hitPointWorld),
                   ToGlm(callback.m_hitNormalWorld), callback.m_closestHitFraction * distance);
}

}  // namespace tb::physics

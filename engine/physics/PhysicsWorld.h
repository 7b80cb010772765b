#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Collision.h"
#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/RaycastHit.h"

namespace tb {
class World;
}

namespace tb::physics {

class BulletWorld;
class Collider;
class ContactTracker;
class Rigidbody;
class SpringJoint;
struct ContactEvent;

// The rigid-body simulation of one world, on Bullet.
//
// Each fixed step (right after the components' FixedUpdate) it takes over the transforms game code
// moved, applies drag and springs, advances Bullet by exactly one step of the fixed step length (no
// substeps), writes the new poses to the transforms and then tells the enabled components of both
// objects of every contact that ended in that step, then of every contact that began or stayed.
// Bodies with sphere colliders are swept within the step (see Rigidbody), so that fast ones neither
// tunnel through thin colliders nor sink into them. A contact exists while Bullet
// keeps contact points for the pair, that is while the colliders touch or are within its small contact
// margin; disabling or destroying a touching collider ends its contacts at once. Collision::
// RelativeVelocity is this body's velocity minus the other's, both as they were before the step (the
// impact speed); contact points lie on the other collider's surface.
//
// Physics components join the physics of their own scene's world when they are enabled.
//
// Layers are read when they matter: a changed layer counts for casts and for the collision matrix at once.
class PhysicsWorld : public Subsystem {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);  // all but "Ignore Raycast"

    explicit PhysicsWorld(World& world);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    // The world's physics, added to it on first use.
    static PhysicsWorld& Of(World& world);

    glm::vec3 Gravity() const;
    void SetGravity(glm::vec3 gravity);

    void IgnoreLayerCollision(int a, int b, bool ignore = true) { _matrix.IgnoreLayerCollision(a, b, ignore); }
    bool LayersCollide(int a, int b) const { return _matrix.Collides(a, b); }

    // The nearest hit along the ray within maxDistance, on colliders whose object's layer is in the mask.
    // A zero direction finds nothing.
    std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                                      uint32_t layerMask = kDefaultRaycastLayers);
    // The same for a sphere swept from origin. A sphere that already touches or overlaps a collider at
    // its start hits it at distance 0, at the deepest contact: a ball resting on the ground finds it.
    std::optional<RaycastHit> SphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                         float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers);

    // One physics step of the given length, as the fixed step runs it.
    void Step(float seconds);

    // The colliders, bodies and springs taking part: none once every physics component has gone.
    std::size_t ParticipantCount() const { return _colliders.size() + _bodies.size() + _joints.size(); }

    void OnFixedStep() override;
    void OnUpdate() override;      // blended poses for LateUpdate and rendering
    void OnEndOfFrame() override;  // the simulated poses again, for the next frame's steps and Update

private:
    friend class Collider;
    friend class Rigidbody;
    friend class SpringJoint;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RebuildCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void RebuildBody(Rigidbody& body);
    void AddJoint(SpringJoint& joint) { _joints.push_back(&joint); }
    void RemoveJoint(SpringJoint& joint);

    Rigidbody* BodyOn(const Collider& collider) const;
    void SyncTransforms();
    void PrepareBodies(float seconds);
    void WriteBackPoses();
    template <class Show>
    void ShowOnBlendingBodies(Show show);
    void Deliver(std::span<const ContactEvent> events, bool checkRegistration);
    void DeliverOne(const ContactEvent& event, bool checkRegistration);
    // Into a list kept from call to call: valid until the next call.
    const std::vector<Rigidbody*>& BodiesParentsFirst();

    World& _world;
    LayerCollisionMatrix _matrix;
    std::unique_ptr<BulletWorld> _bullet;
    std::unique_ptr<ContactTracker> _contacts;
    std::vector<Collider*> _colliders;
    std::vector<Rigidbody*> _bodies;
    std::vector<SpringJoint*> _joints;
    std::vector<ContactEvent> _pendingExits;
    int _delivering = 0;
    // Kept from step to step so that steps allocate nothing once they have grown.
    std::vector<std::pair<std::pair<int, size_t>, Rigidbody*>> _byDepth;
    std::vector<Rigidbody*> _parentsFirst;
    std::vector<Rigidbody*> _untouched;
    Collision _collision;
    uint64_t _nextColliderId = 1;
};

}  // namespace tb::physics

/*
 * Pulls two bodies towards a rest distance by applying equal and opposite impulses at their
 * anchors. SetConnectedBody measures the rest distance, OnEnable registers the joint with the
 * physics world, and Apply works out one step's impulse from the simulated poses.
 */
#include "engine/physics/SpringJoint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletMath.h"

namespace tb::physics {
namespace {

btVector3 WorldAnchor(const btRigidBody& body, const Transform& transform, glm::vec3 anchor) {
    // Bullet's transform carries no scale, so the anchor is scaled first.
    return body.getWorldTransform() * ToBt(anchor * transform.LossyScale());
}

// How much the relative speed along `axis` changes per unit impulse applied at offset r.
btScalar InverseMassAlong(const btRigidBody& body, const btVector3& r, const btVector3& axis) {
    // With rotation frozen the angular factor is 0, leaving only the inverse mass.
    btVector3 angular = (body.getInvInertiaTensorWorld() * r.cross(axis)) * body.getAngularFactor();
    return body.getInvMass() + angular.cross(r).dot(axis);
}

}  // namespace

SpringJoint::~SpringJoint() {
    if (_world) _world->RemoveJoint(*this);
}

void SpringJoint::SetConnectedBody(Rigidbody* body) {
    _connected = body;
    if (!body) return;
    glm::vec3 a = GetTransform().TransformPoint(_anchor);
    glm::vec3 b = body->GetTransform().TransformPoint(_connectedAnchor);
    _restDistance = glm::length(b - a);
}

void SpringJoint::OnEnable() {
    _world = &PhysicsWorld::Of(GetScene().GetWorld());
    _world->AddJoint(*this);
}

void SpringJoint::OnDisable() {
    if (_world) _world->RemoveJoint(*this);
    // Cleared so that the destructor does not remove the joint a second time.
    _world = nullptr;
}

void SpringJoint::Apply(float seconds) {
    Rigidbody* own = GetComponent<Rigidbody>();
    Rigidbody* other = _connected.Get();
    if (!own || !other || own == other || !own->_world || !other->_world) return;
    btRigidBody& a = own->Body();
    btRigidBody& b = other->Body();
    btVector3 pa = WorldAnchor(a, own->GetTransform(), _anchor);
    btVector3 pb = WorldAnchor(b, other->GetTransform(), _connectedAnchor);
    btVector3 delta = pb - pa;
    btScalar length = delta.length();
    // Anchors at the same point give no direction to pull along.
    if (length < SIMD_EPSILON) return;
    btVector3 axis = delta / length;
    btVector3 ra = pa - a.getCenterOfMassPosition();
    btVector3 rb = pb - b.getCenterOfMassPosition();
    btScalar inverseMass = InverseMassAlong(a, ra, axis) + InverseMassAlong(b, rb, axis);
    // Two kinematic bodies have no inverse mass, and no impulse could move them.
    if (inverseMass <= 0) return;
    // Implicit Euler on the stretch x along the axis, with m the pair's effective mass:
    // m·v' = m·v − h·(k·(x + h·v') + c·v')  gives  v' = (m·v − h·k·x) / (m + h·c + h²·k).
    btScalar mass = 1 / inverseMass;
    btScalar h = seconds;
    btScalar speed = (b.getVelocityInLocalPoint(rb) - a.getVelocityInLocalPoint(ra)).dot(axis);
    btScalar stretch = length - _restDistance;
    // With mass 1, h 0.02, spring 10, damper 0.2, stretch 1 and speed 0, this is -0.2 / 1.008,
    // about -0.198. The negative impulse along the axis draws b towards a.
    btScalar next = (mass * speed - h * _spring * stretch) / (mass + h * _damper + h * h * _spring);
    btVector3 impulse = axis * (mass * (next - speed));
    b.applyImpulse(impulse, rb);
    a.applyImpulse(-impulse, ra);
}

}  // namespace tb::physics

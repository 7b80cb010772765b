#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"

namespace tb::physics {

class PhysicsWorld;
class Rigidbody;

// A damped spring between the Rigidbody on this object and a connected body (for example a part of
// the same ball), pulling the two anchor points towards the distance they had when connected. The
// spring is integrated implicitly, so even very stiff settings stay stable at the fixed step length.
class SpringJoint : public Component {
public:
    SpringJoint() = default;
    ~SpringJoint() override;

    Rigidbody* ConnectedBody() const { return _connected.Get(); }
    // Connects and takes the anchors' current distance (from the transforms) as the rest distance.
    void SetConnectedBody(Rigidbody* body);
    float RestDistance() const { return _restDistance; }

    // Newtons per unit of stretch.
    float Spring() const { return _spring; }
    void SetSpring(float spring) { _spring = spring; }
    // Newtons per unit per second of stretching speed.
    float Damper() const { return _damper; }
    void SetDamper(float damper) { _damper = damper; }

    // Anchors in the local (scaled) space of this object and of the connected body's object.
    glm::vec3 Anchor() const { return _anchor; }
    void SetAnchor(glm::vec3 anchor) { _anchor = anchor; }
    glm::vec3 ConnectedAnchor() const { return _connectedAnchor; }
    void SetConnectedAnchor(glm::vec3 anchor) { _connectedAnchor = anchor; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    // Applies this step's spring and damper impulse to both bodies.
    void Apply(float seconds);

    PhysicsWorld* _world = nullptr;
    WeakRef<Rigidbody> _connected;
    float _spring = 10;
    float _damper = 0.2f;
    float _restDistance = 0;
    glm::vec3 _anchor{0};
    glm::vec3 _connectedAnchor{0};
};

}  // namespace tb::physics

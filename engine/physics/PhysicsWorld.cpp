#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/BulletWorld.h"
#include "engine/physics/bullet/CastQuery.h"
#include "engine/physics/bullet/ContactTracker.h"

namespace tb::physics {
namespace {

using Handler = void (Component::*)(const Collision&);

Handler HandlerFor(ContactEvent::Kind kind) {
    switch (kind) {
        case ContactEvent::Kind::Enter: return &Component::OnCollisionEnter;
        case ContactEvent::Kind::Stay: return &Component::OnCollisionStay;
        case ContactEvent::Kind::Exit: return &Component::OnCollisionExit;
    }
    return &Component::OnCollisionStay;
}

const char* StepName(ContactEvent::Kind kind) {
    switch (kind) {
        case ContactEvent::Kind::Enter: return "OnCollisionEnter";
        case ContactEvent::Kind::Stay: return "OnCollisionStay";
        case ContactEvent::Kind::Exit: return "OnCollisionExit";
    }
    return "OnCollision";
}

// Every live component of the collider's object hears of the contact. Callbacks may add, disable or
// destroy components, so the list is taken first (on the stack for the few components an object
// usually has) and each entry checked before its call.
void Notify(const Collider& self, const Collision& collision, ContactEvent::Kind kind) {
    constexpr size_t kOnStack = 16;
    const auto& components = self.GetGameObject().Components();
    const size_t count = components.size();
    std::array<WeakRef<Component>, kOnStack> first;
    std::vector<WeakRef<Component>> more;
    for (size_t i = 0; i < count; ++i) {
        if (i < kOnStack)
            first[i] = components[i].get();
        else
            more.emplace_back(components[i].get());
    }
    Handler handler = HandlerFor(kind);
    for (size_t i = 0; i < count; ++i) {
        Component* component = (i < kOnStack ? first[i] : more[i - kOnStack]).Get();
        if (!component || !component->IsActiveAndEnabled()) continue;
        Scene::SafeCall(*component, StepName(kind), [&] { (component->*handler)(collision); });
    }
}

int Depth(const Transform& transform) {
    int depth = 0;
    for (const Transform* t = transform.Parent(); t; t = t->Parent()) ++depth;
    return depth;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : _world(world),
      _bullet(std::make_unique<BulletWorld>(_matrix)),
      _contacts(std::make_unique<ContactTracker>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Components outliving their world (the scene normally goes first) let go of it quietly.
    for (SpringJoint* joint : _joints) joint->_world = nullptr;
    for (Rigidbody* body : _bodies) {
        body->RemoveFrom(*_bullet);
        for (Collider* collider : body->_colliders) collider->_body = nullptr;
        body->_colliders.clear();
        body->RebuildShape();
        body->_world = nullptr;
    }
    for (Collider* collider : _colliders) {
        collider->RemoveStatic(*_bullet);
        collider->_world = nullptr;
        collider->_id = 0;
    }
}

PhysicsWorld& PhysicsWorld::Of(World& world) {
    if (PhysicsWorld* physics = world.FindSubsystem<PhysicsWorld>()) return *physics;
    return world.AddSubsystem<PhysicsWorld>(world);
}

glm::vec3 PhysicsWorld::Gravity() const { return ToGlm(_bullet->Dynamics().getGravity()); }

void PhysicsWorld::SetGravity(glm::vec3 gravity) { _bullet->Dynamics().setGravity(ToBt(gravity)); }

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                uint32_t layerMask) {
    SyncTransforms();
    return CastQuery(_bullet->Dynamics(), layerMask).Ray(origin, direction, maxDistance);
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                                   float maxDistance, uint32_t layerMask) {
    SyncTransforms();
    return CastQuery(_bullet->Dynamics(), layerMask).Sphere(origin, radius, direction, maxDistance);
}

void PhysicsWorld::Step(float seconds) {
    SyncTransforms();
    PrepareBodies(seconds);
    _bullet->Step(seconds);
    WriteBackPoses();
    Deliver(_contacts->Update(_bullet->Dispatcher()), true);
}

void PhysicsWorld::OnFixedStep() { Step(_world.GetTime().FixedDeltaTime()); }

void PhysicsWorld::OnUpdate() {
    const Time& time = _world.GetTime();
    if (time.FixedDeltaTime() <= 0) return;
    float alpha = glm::clamp(static_cast<float>((time.GameTime() - time.FixedTime()) / time.FixedDeltaTime()), 0.0f, 1.0f);
    ShowOnBlendingBodies([alpha](Rigidbody& body) { body.ShowBlend(alpha); });
}

void PhysicsWorld::OnEndOfFrame() {
    ShowOnBlendingBodies([](Rigidbody& body) { body.ShowStep(); });
}

template <class Show>
void PhysicsWorld::ShowOnBlendingBodies(Show show) {
    // Bodies game code moved since the last sync keep the new place: it becomes a teleport in the next
    // step. The others are all marked synced afterwards, since showing a parent moves its children.
    _untouched.clear();
    for (Rigidbody* body : BodiesParentsFirst()) {
        if (!body->TransformMoved()) _untouched.push_back(body);
    }
    for (Rigidbody* body : _untouched) {
        if (body->Blends()) show(*body);
    }
    for (Rigidbody* body : _untouched) body->MarkSynced();
}

void PhysicsWorld::AddCollider(Collider& collider) {
    collider._world = this;
    collider._id = _nextColliderId++;
    _colliders.push_back(&collider);
    if (Rigidbody* body = BodyOn(collider)) {
        collider._body = body;
        body->_colliders.push_back(&collider);
        RebuildBody(*body);
    } else {
        collider.MakeStatic(*_bullet);
    }
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    std::vector<ContactEvent> exits = _contacts->Forget(collider);
    std::erase(_colliders, &collider);
    collider._id = 0;
    collider._world = nullptr;
    if (Rigidbody* body = collider._body) {
        std::erase(body->_colliders, &collider);
        collider._body = nullptr;
        RebuildBody(*body);
    } else {
        collider.RemoveStatic(*_bullet);
    }
    if (_delivering > 0) {
        _pendingExits.insert(_pendingExits.end(), std::make_move_iterator(exits.begin()),
                             std::make_move_iterator(exits.end()));
    } else {
        Deliver(exits, false);
    }
}

void PhysicsWorld::RebuildCollider(Collider& collider) {
    if (collider._body) {
        RebuildBody(*collider._body);
        return;
    }
    collider.RemoveStatic(*_bullet);
    collider.MakeStatic(*_bullet);
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    body._world = this;
    _bodies.push_back(&body);
    for (Collider* collider : _colliders) {
        if (&collider->GetGameObject() != &body.GetGameObject() || !collider->CanJoinBody()) continue;
        collider->RemoveStatic(*_bullet);
        collider->_body = &body;
        body._colliders.push_back(collider);
    }
    body.Teleport(body.GetTransform().Position(), body.GetTransform().Rotation());
    body.RebuildShape();
    body.AddTo(*_bullet);
    body.MarkSynced();
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    std::erase(_bodies, &body);
    body.RemoveFrom(*_bullet);
    std::vector<Collider*> colliders = std::move(body._colliders);
    body._colliders.clear();
    body.RebuildShape();
    body._world = nullptr;
    // Its colliders stay where they are, now static.
    for (Collider* collider : colliders) {
        collider->_body = nullptr;
        collider->MakeStatic(*_bullet);
    }
}

void PhysicsWorld::RebuildBody(Rigidbody& body) {
    body.RemoveFrom(*_bullet);
    body.RebuildShape();
    body.AddTo(*_bullet);
}

void PhysicsWorld::RemoveJoint(SpringJoint& joint) { std::erase(_joints, &joint); }

Rigidbody* PhysicsWorld::BodyOn(const Collider& collider) const {
    if (!collider.CanJoinBody()) return nullptr;
    for (Rigidbody* body : _bodies) {
        if (&body->GetGameObject() == &collider.GetGameObject()) return body;
    }
    return nullptr;
}

void PhysicsWorld::SyncTransforms() {
    for (Rigidbody* body : _bodies) body->FollowTransform(*_bullet);
    for (Collider* collider : _colliders) {
        if (!collider->_body) collider->FollowTransform(*_bullet);
    }
}

void PhysicsWorld::PrepareBodies(float seconds) {
    for (Rigidbody* body : _bodies) body->BeginStep(seconds);
    for (SpringJoint* joint : _joints) joint->Apply(seconds);
}

void PhysicsWorld::WriteBackPoses() {
    // Parents first, and versions taken only after all writes: moving a parent moves its children's
    // transforms, which must not look like a teleport of the child bodies.
    const std::vector<Rigidbody*>& ordered = BodiesParentsFirst();
    for (Rigidbody* body : ordered) body->WritePose();
    for (Rigidbody* body : ordered) body->MarkSynced();
}

void PhysicsWorld::Deliver(std::span<const ContactEvent> events, bool checkRegistration) {
    // Ends caused by callbacks wait until the event being handed out has reached everyone, so that no
    // component hears an end before the begin it belongs to.
    ++_delivering;
    for (const ContactEvent& event : events) {
        DeliverOne(event, checkRegistration);
        while (!_pendingExits.empty()) {
            std::vector<ContactEvent> exits = std::move(_pendingExits);
            _pendingExits.clear();
            for (const ContactEvent& exit : exits) DeliverOne(exit, false);
        }
    }
    --_delivering;
}

void PhysicsWorld::DeliverOne(const ContactEvent& event, bool checkRegistration) {
    for (bool sideA : {true, false}) {
        if (!(sideA ? event.ToA : event.ToB)) continue;
        Collider* a = event.A.Get();
        Collider* b = event.B.Get();
        if (!a || !b) return;
        // A collider that left meanwhile has had its exits already.
        if (checkRegistration && (a->_id != event.IdA || b->_id != event.IdB)) return;
        if (event.Type == ContactEvent::Kind::Enter) _contacts->MarkEntered(event, sideA);
        // Deliveries do not nest (ends raised by callbacks wait), so one collision serves them all.
        event.SeenBy(sideA, _collision);
        Notify(sideA ? *a : *b, _collision, event.Type);
    }
}

const std::vector<Rigidbody*>& PhysicsWorld::BodiesParentsFirst() {
    // By depth, then in the order the bodies came: a stable order without a sort buffer.
    _byDepth.clear();
    for (Rigidbody* body : _bodies) _byDepth.push_back({{Depth(body->GetTransform()), _byDepth.size()}, body});
    std::sort(_byDepth.begin(), _byDepth.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    _parentsFirst.clear();
    for (const auto& entry : _byDepth) _parentsFirst.push_back(entry.second);
    return _parentsFirst;
}

}  // namespace tb::physics

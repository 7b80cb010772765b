#include "engine/physics/bullet/ContactTracker.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/BulletObjects.h"

namespace tb::physics {

glm::vec3 ContactTracker::StepVelocity(const Collider& collider) {
    const Rigidbody* body = collider.AttachedRigidbody();
    return body ? body->_stepVelocity : glm::vec3(0);
}

Collision ContactEvent::SeenBy(bool sideA) const {
    Collider* self = sideA ? A.Get() : B.Get();
    Collider* other = sideA ? B.Get() : A.Get();
    Collision collision;
    collision.Other = &other->GetGameObject();
    collision.Collider = self;
    collision.OtherCollider = other;
    collision.RelativeVelocity = sideA ? RelativeVelocityOfA : -RelativeVelocityOfA;
    for (const Point& p : Points) {
        collision.Contacts.push_back(sideA ? ContactPoint{p.OnB, p.NormalTowardsA, p.Separation}
                                           : ContactPoint{p.OnA, -p.NormalTowardsA, p.Separation});
    }
    return collision;
}

std::map<ContactTracker::Key, std::pair<ContactTracker::Pair, std::vector<ContactEvent::Point>>>
ContactTracker::Touching(btCollisionDispatcher& dispatcher) {
    std::map<Key, std::pair<Pair, std::vector<ContactEvent::Point>>> touching;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        for (int i = 0; i < manifold.getNumContacts(); ++i) {
            const btManifoldPoint& point = manifold.getContactPoint(i);
            Collider* first = ColliderOf(*manifold.getBody0(), point.m_index0);
            Collider* second = ColliderOf(*manifold.getBody1(), point.m_index1);
            if (!first || !second || first == second) continue;
            bool firstIsA = first->_id < second->_id;
            Key key = firstIsA ? Key{first->_id, second->_id} : Key{second->_id, first->_id};
            auto& [pair, points] = touching[key];
            pair = firstIsA ? Pair{first, second} : Pair{second, first};
            glm::vec3 onFirst = ToGlm(point.getPositionWorldOnA());
            glm::vec3 onSecond = ToGlm(point.getPositionWorldOnB());
            glm::vec3 normal = ToGlm(point.m_normalWorldOnB);  // from the second towards the first
            points.push_back(firstIsA ? ContactEvent::Point{onFirst, onSecond, normal, point.getDistance()}
                                      : ContactEvent::Point{onSecond, onFirst, -normal, point.getDistance()});
        }
    }
    return touching;
}

ContactEvent ContactTracker::Event(ContactEvent::Kind kind, const Key& key, const Pair& pair) {
    ContactEvent event;
    event.Type = kind;
    event.A = pair.A;
    event.B = pair.B;
    event.IdA = key.first;
    event.IdB = key.second;
    return event;
}

std::vector<ContactEvent> ContactTracker::Update(btCollisionDispatcher& dispatcher) {
    auto touching = Touching(dispatcher);
    std::vector<ContactEvent> events;
    for (const auto& [key, pair] : _touching) {
        if (!touching.contains(key)) events.push_back(Event(ContactEvent::Kind::Exit, key, pair));
    }
    std::map<Key, Pair> next;
    for (auto& [key, entry] : touching) {
        auto& [pair, points] = entry;
        auto old = _touching.find(key);
        bool known = old != _touching.end();
        pair.EnteredA = known && old->second.EnteredA;
        pair.EnteredB = known && old->second.EnteredB;
        ContactEvent event = Event(known ? ContactEvent::Kind::Stay : ContactEvent::Kind::Enter, key, pair);
        event.Points = std::move(points);
        event.RelativeVelocityOfA = StepVelocity(*pair.A) - StepVelocity(*pair.B);
        events.push_back(std::move(event));
        next.emplace(key, pair);
    }
    _touching = std::move(next);
    return events;
}

void ContactTracker::MarkEntered(const ContactEvent& event, bool sideA) {
    auto it = _touching.find(Key{event.IdA, event.IdB});
    if (it == _touching.end()) return;
    (sideA ? it->second.EnteredA : it->second.EnteredB) = true;
}

std::vector<ContactEvent> ContactTracker::Forget(const Collider& collider) {
    std::vector<ContactEvent> exits;
    for (auto it = _touching.begin(); it != _touching.end();) {
        if (it->first.first == collider._id || it->first.second == collider._id) {
            const Pair& pair = it->second;
            if (pair.EnteredA || pair.EnteredB) {
                exits.push_back(Event(ContactEvent::Kind::Exit, it->first, pair));
                exits.back().ToA = pair.EnteredA;
                exits.back().ToB = pair.EnteredB;
            }
            it = _touching.erase(it);
        } else {
            ++it;
        }
    }
    return exits;
}

}  // namespace tb::physics

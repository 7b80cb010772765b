/*
 * Turns the contact manifolds left by a step into one event per touching collider pair. Update
 * gathers the contact points into a list sorted by pair key and compares it with the pairs
 * remembered in _touching: those no longer found give exits, the rest enters or stays. The new
 * pair list then replaces the old one. MarkEntered and Forget work on that same list between
 * updates, and its sorted order is what lets pairs be found by binary search.
 */
#include "engine/physics/bullet/ContactTracker.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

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

void ContactEvent::SeenBy(bool sideA, Collision& into) const {
    Collider* self = sideA ? A.Get() : B.Get();
    Collider* other = sideA ? B.Get() : A.Get();
    into.Other = &other->GetGameObject();
    into.Collider = self;
    into.OtherCollider = other;
    into.RelativeVelocity = sideA ? RelativeVelocityOfA : -RelativeVelocityOfA;
    into.Contacts.clear();
    for (const Point& p : Points) {
        // Each side gets the point on the other collider's surface and a normal pointing towards
        // itself, so side B takes OnA and the reversed normal.
        into.Contacts.push_back(sideA ? ContactPoint{p.OnB, p.NormalTowardsA, p.Separation}
                                      : ContactPoint{p.OnA, -p.NormalTowardsA, p.Separation});
    }
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher) {
    _found.clear();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        for (int i = 0; i < manifold.getNumContacts(); ++i) {
            const btManifoldPoint& point = manifold.getContactPoint(i);
            Collider* first = ColliderOf(*manifold.getBody0(), point.m_index0);
            Collider* second = ColliderOf(*manifold.getBody1(), point.m_index1);
            if (!first || !second || first == second) continue;
            // A manifold's body order says nothing about the ids, so the lower id becomes A and
            // the rest follows. With first id 7 and second id 3 the key is {3, 7}, the two surface
            // points swap and the normal is negated.
            bool firstIsA = first->_id < second->_id;
            Key key = firstIsA ? Key{first->_id, second->_id} : Key{second->_id, first->_id};
            glm::vec3 onFirst = ToGlm(point.getPositionWorldOnA());
            glm::vec3 onSecond = ToGlm(point.getPositionWorldOnB());
            glm::vec3 normal = ToGlm(point.m_normalWorldOnB);  // from the second towards the first
            _found.push_back({key, firstIsA ? Pair{first, second} : Pair{second, first},
                              firstIsA ? ContactEvent::Point{onFirst, onSecond, normal, point.getDistance()}
                                       : ContactEvent::Point{onSecond, onFirst, -normal, point.getDistance()},
                              _found.size()});
        }
    }
    // A sort that keeps each pair's points in Bullet's order, without a buffer of its own.
    std::sort(_found.begin(), _found.end(), [](const Found& a, const Found& b) {
        return a.Of != b.Of ? a.Of < b.Of : a.Order < b.Order;
    });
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

ContactEvent& ContactTracker::NextEvent(ContactEvent::Kind kind, const Key& key, const Pair& pair) {
    // Growing _events can move its elements, so a returned reference holds only until the next
    // call.
    if (_eventCount == _events.size()) _events.emplace_back();
    ContactEvent& event = _events[_eventCount++];
    std::vector<ContactEvent::Point> points = std::move(event.Points);  // keeps its storage
    event = Event(kind, key, pair);
    points.clear();
    event.Points = std::move(points);
    return event;
}

ContactTracker::Touching::iterator ContactTracker::FindTouching(const Key& key) {
    auto at = std::lower_bound(_touching.begin(), _touching.end(), key,
                               [](const auto& entry, const Key& k) { return entry.first < k; });
    return at != _touching.end() && at->first == key ? at : _touching.end();
}

std::span<const ContactEvent> ContactTracker::Update(btCollisionDispatcher& dispatcher) {
    Collect(dispatcher);
    _eventCount = 0;
    auto touches = [&](const Key& key) {
        auto at = std::lower_bound(_found.begin(), _found.end(), key,
                                   [](const Found& found, const Key& k) { return found.Of < k; });
        return at != _found.end() && at->Of == key;
    };
    // The collider pointers stored by an earlier step are used again here, so a collider has to go
    // through Forget before it is destroyed.
    for (const auto& [key, pair] : _touching) {
        if (!touches(key)) NextEvent(ContactEvent::Kind::Exit, key, pair);
    }
    _next.clear();
    for (size_t first = 0; first < _found.size();) {
        // Equal keys are adjacent after the sort, even when they come from several manifolds. Keys
        // (1,2), (1,2), (1,5) give the ranges [0,2) and [2,3), hence two events.
        size_t last = first;
        while (last < _found.size() && _found[last].Of == _found[first].Of) ++last;
        const Key& key = _found[first].Of;
        Pair pair = _found[last - 1].Between;
        auto old = FindTouching(key);
        bool known = old != _touching.end();
        // Pairs built by Collect start with both flags false, so what MarkEntered recorded is
        // carried over; a new pair starts unheard.
        pair.EnteredA = known && old->second.EnteredA;
        pair.EnteredB = known && old->second.EnteredB;
        ContactEvent& event = NextEvent(known ? ContactEvent::Kind::Stay : ContactEvent::Kind::Enter, key, pair);
        for (size_t i = first; i < last; ++i) event.Points.push_back(_found[i].Point);
        event.RelativeVelocityOfA = StepVelocity(*pair.A) - StepVelocity(*pair.B);
        // Keys arrive in ascending order, so _next is sorted as it is built. _touching must stay
        // unchanged until the swap because FindTouching still searches it.
        _next.emplace_back(key, pair);
        first = last;
    }
    std::swap(_touching, _next);
    return {_events.data(), _eventCount};
}

void ContactTracker::MarkEntered(const ContactEvent& event, bool sideA) {
    auto it = FindTouching(Key{event.IdA, event.IdB});
    // The pair may have been forgotten since the event was made; then there is nothing left to
    // mark.
    if (it == _touching.end()) return;
    (sideA ? it->second.EnteredA : it->second.EnteredB) = true;
}

std::vector<ContactEvent> ContactTracker::Forget(const Collider& collider) {
    std::vector<ContactEvent> exits;
    for (auto it = _touching.begin(); it != _touching.end();) {
        if (it->first.first == collider._id || it->first.second == collider._id) {
            const Pair& pair = it->second;
            // A pair whose begin neither side heard is dropped without an event.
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

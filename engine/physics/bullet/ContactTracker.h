#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Collision.h"
#include "engine/core/WeakRef.h"

class btCollisionDispatcher;

namespace tb::physics {

class Collider;

// One contact change between two colliders, A being the one registered first.
struct ContactEvent {
    enum class Kind { Enter, Stay, Exit };
    struct Point {
        glm::vec3 OnA{0};
        glm::vec3 OnB{0};
        glm::vec3 NormalTowardsA{0};
        float Separation = 0;
    };

    Kind Type = Kind::Enter;
    WeakRef<Collider> A;
    WeakRef<Collider> B;
    uint64_t IdA = 0;
    uint64_t IdB = 0;
    std::vector<Point> Points;
    glm::vec3 RelativeVelocityOfA{0};
    // Which sides hear of it: an end goes only to a side that heard the begin.
    bool ToA = true;
    bool ToB = true;

    // The contact as one side sees it, written into `into` (whose contact list is reused).
    void SeenBy(bool sideA, Collision& into) const;
};

// Remembers which collider pairs touch and turns Bullet's contact manifolds into begin/stay/end events.
// Its lists are kept from step to step, so that steps allocate nothing once they have grown.
class ContactTracker {
public:
    // After a step: exits first, then enters and stays, each in the order the pairs were registered.
    // The events stay valid until the next Update.
    std::span<const ContactEvent> Update(btCollisionDispatcher& dispatcher);
    // One side of the pair is about to hear the begin: from now on it will hear the end too.
    void MarkEntered(const ContactEvent& event, bool sideA);
    // The collider leaves: the exits of all its contacts, for the sides that heard their begin.
    std::vector<ContactEvent> Forget(const Collider& collider);

private:
    using Key = std::pair<uint64_t, uint64_t>;
    struct Pair {
        Collider* A = nullptr;
        Collider* B = nullptr;
        bool EnteredA = false;
        bool EnteredB = false;
    };

    using Touching = std::vector<std::pair<Key, Pair>>;  // sorted by key
    // One contact point of a manifold; Order keeps Bullet's order among a pair's points.
    struct Found {
        Key Of;
        Pair Between;
        ContactEvent::Point Point;
        size_t Order;
    };

    static glm::vec3 StepVelocity(const Collider& collider);
    static ContactEvent Event(ContactEvent::Kind kind, const Key& key, const Pair& pair);
    // The points of this step into _found, by pair.
    void Collect(btCollisionDispatcher& dispatcher);
    // The next of this step's events, reused from an earlier step where there is one.
    ContactEvent& NextEvent(ContactEvent::Kind kind, const Key& key, const Pair& pair);
    Touching::iterator FindTouching(const Key& key);

    Touching _touching;
    Touching _next;
    std::vector<Found> _found;
    std::vector<ContactEvent> _events;
    size_t _eventCount = 0;
};

}  // namespace tb::physics

#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsMaterial.h"

namespace tb::physics {
class Collider;
}

namespace Pomrel::Gameplay::Player {

// Makes the ball bounce off the level's bounds on impact but slide along them while it touches
// them: the bounce material goes when a contact with a bound begins and comes back when one ends.
class BoundCollision : public tb::Component {
public:
    // Authored.
    struct Settings {
        // The ball's sphere collider.
        tb::physics::Collider* Collider = nullptr;
        std::shared_ptr<const tb::physics::PhysicsMaterial> BounceMat;
        // Layer mask of the bounds.
        uint32_t BoundsLayer = 0;
    };

    explicit BoundCollision(Settings settings);

    void OnCollisionEnter(const tb::Collision& collision) override;
    void OnCollisionExit(const tb::Collision& collision) override;

private:
    bool IsBound(const tb::Collision& collision) const;

    tb::physics::Collider* _collider;
    std::shared_ptr<const tb::physics::PhysicsMaterial> _bounceMat;
    uint32_t _boundsLayer;
};

}  // namespace Pomrel::Gameplay::Player

/*
 * Swaps the collider's physics material on contact events: entering clears it and leaving puts the
 * shared bounce material back, in both cases only if the other object's layer is in the bounds
 * mask, so other contacts change nothing.
 */
#include "CodeBase/Gameplay/Player/BoundCollision.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"

namespace Pomrel::Gameplay::Player {

BoundCollision::BoundCollision(Settings settings)
    : _collider(settings.Collider), _bounceMat(std::move(settings.BounceMat)), _boundsLayer(settings.BoundsLayer) {}

void BoundCollision::OnCollisionEnter(const tb::Collision& collision) {
    if (IsBound(collision)) _collider->SetMaterial(nullptr);
}

void BoundCollision::OnCollisionExit(const tb::Collision& collision) {
    if (IsBound(collision)) _collider->SetMaterial(_bounceMat);
}

bool BoundCollision::IsBound(const tb::Collision& collision) const {
    return tb::Layers::Contains(_boundsLayer, collision.Other->Layer());
}

}  // namespace Pomrel::Gameplay::Player

/*
 * Turns the particle hits on a Paintable into paint strokes at the points of impact; until Start
 * has found the particle system, collisions are ignored.
 */
#include "AssetPacks/InkSystem/Scripts/ParticlesController.h"

#include "AssetPacks/InkSystem/Scripts/PaintManager.h"
#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"

void ParticlesController::Start() { part = GetComponent<tb::particles::ParticleSystem>(); }

void ParticlesController::OnParticleCollision(tb::GameObject& other) {
    tb::particles::ParticleSystem* system = part.Get();
    if (!system) return;
    // The loop below takes its bound from this count, not from the size of the reused vector.
    int count = system->GetCollisionEvents(other, collisionEvents);
    Paintable* surface = other.GetComponent<Paintable>();
    if (!surface) return;
    tb::Random& random = GetScene().GetWorld().GetRandom();
    for (int i = 0; i < count; ++i) {
        PaintManager::instance().paint(*surface, collisionEvents[i].Intersection, random.Range(minRadius, maxRadius),
                                       hardness, strength, paintColor);
    }
}

/*
 * Gathers the particle systems once on waking and later writes one start colour to those still
 * alive.
 */
#include "CodeBase/Gameplay/Tools/ParticleSettingsChanger.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"

namespace Pomrel::Gameplay {

void ParticleSettingsChanger::Awake() {
    for (auto* system : GetGameObject().GetComponentsInChildren<tb::particles::ParticleSystem>(true))
        _particles.emplace_back(system);
}

void ParticleSettingsChanger::ChangeColor(glm::vec4 color) {
    // Before Awake the list is empty, so an early call changes nothing.
    for (const auto& system : _particles) {
        if (system) system->Main().StartColor = color;
    }
}

}  // namespace Pomrel::Gameplay

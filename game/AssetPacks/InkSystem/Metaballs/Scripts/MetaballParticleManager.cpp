/*
 * Copies a particle system's live particles into a material property block on every update and
 * sets that block on the system's renderer. The block exists only between enabling and disabling,
 * and updates outside that span do nothing. The renderer is looked up once per enabling, on the
 * particle system's own object.
 */
#include "AssetPacks/InkSystem/Metaballs/Scripts/MetaballParticleManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/PropertyToID.h"

MetaballParticleManager::MetaballParticleManager(tb::particles::ParticleSystem* particleSystem)
    : _particleSystem(particleSystem) {}

int MetaballParticleManager::NumParticlesID() {
    // The name is looked up on the first call only; later calls return the kept identifier.
    static const int id = tb::render::PropertyToID("_NumParticles");
    return id;
}

int MetaballParticleManager::ParticlesPosID() {
    static const int id = tb::render::PropertyToID("_ParticlesPos");
    return id;
}

int MetaballParticleManager::ParticlesSizeID() {
    static const int id = tb::render::PropertyToID("_ParticlesSize");
    return id;
}

void MetaballParticleManager::OnEnable() {
    _block.emplace();
    // Until the first Update fills the arrays, the block reports no particles.
    _block->SetInt(NumParticlesID(), 0);
    tb::particles::ParticleSystem* system = _particleSystem.Get();
    _renderer = system ? system->GetComponent<tb::particles::ParticleSystemRenderer>() : nullptr;
    if (auto* renderer = _renderer.Get()) renderer->SetPropertyBlock(&*_block);
}

void MetaballParticleManager::Update() {
    tb::particles::ParticleSystem* system = _particleSystem.Get();
    if (!system || !_block) return;
    _numParticles = system->ParticleCount();
    system->GetParticles(_particles);
    glm::mat4 toWorld = system->SimulationToWorld();
    // Index 0 is written even without particles; never more than the arrays hold.
    int written = std::clamp(_numParticles, 1, MaxParticles);
    for (int i = 0; i < written; ++i) {
        // The 1 makes the matrix apply its translation to the position; the stored w is then 0.
        _positions[i] = glm::vec4(glm::vec3(toWorld * glm::vec4(_particles[i].Position, 1)), 0);
        _sizes[i] = _particles[i].Size;
    }
    // The arrays go over whole. Entries from `written` on keep values of earlier frames, so
    // readers must go by the count.
    _block->SetVectorArray(ParticlesPosID(), _positions);
    _block->SetFloatArray(ParticlesSizeID(), _sizes);
    _block->SetInt(NumParticlesID(), _numParticles);
    if (auto* renderer = _renderer.Get()) renderer->SetPropertyBlock(&*_block);
}

void MetaballParticleManager::OnDisable() {
    if (_block) _block->Clear();
    _block.reset();
    if (auto* renderer = _renderer.Get()) renderer->SetPropertyBlock(nullptr);
}

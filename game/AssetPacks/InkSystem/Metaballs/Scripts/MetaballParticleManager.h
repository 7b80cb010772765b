#pragma once

#include <array>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/particles/Particle.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace tb::particles {
class ParticleSystem;
class ParticleSystemRenderer;
}  // namespace tb::particles

// Hands a metaball material the live particles of a system each frame, through its renderer's
// property block: "_NumParticles" (the live count), "_ParticlesPos" (world positions, w = 0) and
// "_ParticlesSize", arrays of MaxParticles entries of which the first min(count, 256) are current.
class MetaballParticleManager : public tb::Component {
public:
    static constexpr int MaxParticles = 256;

    explicit MetaballParticleManager(tb::particles::ParticleSystem* particleSystem);

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    const tb::render::MaterialPropertyBlock* PropertyBlock() const { return _block ? &*_block : nullptr; }

private:
    static int NumParticlesID();
    static int ParticlesPosID();
    static int ParticlesSizeID();
    tb::particles::ParticleSystemRenderer* Renderer() const;

    tb::WeakRef<tb::particles::ParticleSystem> _particleSystem;
    tb::WeakRef<tb::particles::ParticleSystemRenderer> _renderer;
    std::optional<tb::render::MaterialPropertyBlock> _block;
    int _numParticles = 0;
    std::array<tb::particles::Particle, MaxParticles> _particles{};
    std::array<glm::vec4, MaxParticles> _positions{};
    std::array<float, MaxParticles> _sizes{};
};

#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"

namespace tb::particles {
class ParticleSystem;
}

namespace Pomrel::Gameplay {

// Recolours every particle system on its object and below: the liquid trail takes the segment's
// colour, the poof the colour of the segment just painted. Only the start colour changes; gradients
// over lifetime keep their authored colours.
class ParticleSettingsChanger : public tb::Component {
public:
    void Awake() override;
    void ChangeColor(glm::vec4 color);

protected:
    // Collected at creation; systems destroyed since are skipped.
    std::vector<tb::WeakRef<tb::particles::ParticleSystem>> _particles;
};

}  // namespace Pomrel::Gameplay

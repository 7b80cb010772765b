#pragma once

#include "CodeBase/Gameplay/Tools/ParticleSettingsChanger.h"

namespace Pomrel::Gameplay {

// A ParticleSettingsChanger with its colour set by an artist, who previews it with "ChangeColor".
class ParticleSettingsChangerManual : public ParticleSettingsChanger {
public:
    explicit ParticleSettingsChangerManual(glm::vec4 color) : _color(color) {}

    using ParticleSettingsChanger::ChangeColor;
    void ChangeColor() { ChangeColor(_color); }

private:
    glm::vec4 _color;
};

}  // namespace Pomrel::Gameplay

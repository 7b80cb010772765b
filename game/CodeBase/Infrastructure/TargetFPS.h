#pragma once

#include "engine/core/Component.h"

namespace Pomrel::Infrastructure {

// Asks for 120 frames per second when created. Level flow asks for 60 at its own creation; the request
// made last stands.
class TargetFPS : public tb::Component {
public:
    static constexpr int kFrameRate = 120;

    void Awake() override;
};

}  // namespace Pomrel::Infrastructure

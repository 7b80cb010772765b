#pragma once

#include "engine/core/Component.h"

namespace Pomrel::Test {

// Development aid: logs "a" in each frame in which the A key goes down.
class RaycastTester : public tb::Component {
public:
    void Update() override;
};

}  // namespace Pomrel::Test

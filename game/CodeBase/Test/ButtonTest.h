#pragma once

#include "engine/core/Component.h"

namespace Pomrel::Test {

// Development aid for wiring buttons: Test logs "Test".
class ButtonTest : public tb::Component {
public:
    void Test();
};

}  // namespace Pomrel::Test

#pragma once

#include "engine/core/Component.h"

namespace Pomrel::Test {

// Development aid: an empty component, a placeholder to hang on scene objects.
class Orvan : public tb::Component {};

}  // namespace Pomrel::Test

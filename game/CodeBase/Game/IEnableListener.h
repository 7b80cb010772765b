#pragma once

#include "CodeBase/Game/IMonoEventListener.h"

namespace Pomrel::Game {

// Told by its installer each time the installer is enabled, before it registers its listeners
// with GameManager. Named OnEnabled so that a component playing this role keeps its own OnEnable.
class IEnableListener : public virtual IMonoEventListener {
public:
    virtual void OnEnabled() = 0;
};

}  // namespace Pomrel::Game

#pragma once

#include "CodeBase/Game/IMonoEventListener.h"

namespace Pomrel::Game {

// Told by its installer each time the installer is disabled, before it withdraws its listeners
// from GameManager. Named OnDisabled so that a component playing this role keeps its own OnDisable.
class IDisableListener : public virtual IMonoEventListener {
public:
    virtual void OnDisabled() = 0;
};

}  // namespace Pomrel::Game

#pragma once

#include "CodeBase/Game/IMonoEventListener.h"

namespace Pomrel::Game {

// Told by its installer at the installer object's creation, after every member was injected.
class IAwakeListener : public virtual IMonoEventListener {
public:
    virtual void OnAwake() = 0;
};

}  // namespace Pomrel::Game

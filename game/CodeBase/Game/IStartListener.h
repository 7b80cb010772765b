#pragma once

#include "CodeBase/Game/IMonoEventListener.h"

namespace Pomrel::Game {

// Told by its installer once, before the installer's first enabled frame.
class IStartListener : public virtual IMonoEventListener {
public:
    virtual void OnStart() = 0;
};

}  // namespace Pomrel::Game

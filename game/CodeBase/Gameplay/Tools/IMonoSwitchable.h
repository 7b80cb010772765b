#pragma once

#include "CodeBase/Gameplay/Tools/ISwitchable.h"

namespace Pomrel::Gameplay {

// A switch that is the enabled flag of the scene component implementing it: the implementer gives
// the flag's accessors, the switch is the same for all.
class IMonoSwitchable : public ISwitchable {
public:
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;

    void Switch(bool state) final { SetEnabled(state); }
};

}  // namespace Pomrel::Gameplay

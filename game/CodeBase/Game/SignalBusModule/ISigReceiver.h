#pragma once

#include "CodeBase/Game/SignalBusModule/IBaseSignalReceiver.h"
#include "CodeBase/Game/SignalBusModule/ISignal.h"

namespace Pomrel::Game {

// Receives signals of type T. Every receiver of one raise gets the raiser's own record, so a change
// one receiver makes is seen by those called after it and by the raiser.
template <SignalRecord T>
class ISigReceiver : public virtual IBaseSignalReceiver {
public:
    virtual void OnEvent(T& event) = 0;
};

}  // namespace Pomrel::Game

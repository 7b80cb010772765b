#pragma once

#include "CodeBase/Game/SignalBusModule/UniqueId.h"
#include "engine/core/Trackable.h"

namespace Pomrel::Game {

// What the SignalBus knows of every receiver: its identity, and (through Trackable) whether it still
// exists. Both bases are virtual, so a class receiving several signal types is one receiver with one
// Id, and a component receiver shares the component's life token.
class IBaseSignalReceiver : public virtual tb::Trackable {
public:
    virtual ~IBaseSignalReceiver() = default;
    // The same object for the receiver's whole life; the bus keys the receiver by its text.
    virtual const UniqueId& Id() const = 0;
};

}  // namespace Pomrel::Game

#pragma once

#include <functional>

#include "CodeBase/Game/IMonoEventListener.h"

namespace Pomrel::Game {

// Something that yields mono-event listeners, such as an installer's marked members.
class IMonoEventListenerProvider {
public:
    using ListenerSink = std::function<void(IMonoEventListener&)>;

    virtual ~IMonoEventListenerProvider() = default;
    // The sequence is produced lazily: each listener goes to `take` as soon as it is found, so what
    // `take` does with it happens before the next one is looked for.
    virtual void ProvideListeners(const ListenerSink& take) = 0;
};

}  // namespace Pomrel::Game

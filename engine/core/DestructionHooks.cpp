#include "engine/core/DestructionHooks.h"

#include <utility>

namespace tb {

DestructionHooks::Registration DestructionHooks::Add(Callback callback) {
    auto registration = std::make_shared<const Callback>(std::move(callback));
    if (_ran) {
        (*registration)();
        return registration;
    }
    // Owners that start and end many short tasks would otherwise pile up the expired entries.
    std::erase_if(_callbacks, [](const auto& weak) { return weak.expired(); });
    _callbacks.push_back(registration);
    return registration;
}

void DestructionHooks::Run() noexcept {
    if (_ran) return;
    _ran = true;
    // A callback may drop registrations that come after it: those are skipped.
    auto callbacks = std::move(_callbacks);
    _callbacks.clear();
    for (const auto& weak : callbacks) {
        if (auto callback = weak.lock()) (*callback)();
    }
}

}  // namespace tb

#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace tb {

// Callbacks that run once, when what holds them is about to go (a component runs its hooks after its
// OnDestroy, right before its memory is freed). Whoever adds a callback keeps its registration; dropping
// the registration removes the callback. Callbacks must not throw.
class DestructionHooks {
public:
    using Callback = std::function<void()>;
    using Registration = std::shared_ptr<const Callback>;

    DestructionHooks() = default;
    DestructionHooks(const DestructionHooks&) = delete;
    DestructionHooks& operator=(const DestructionHooks&) = delete;

    // Once the hooks have run, a callback added runs at once.
    [[nodiscard]] Registration Add(Callback callback);
    // Runs the callbacks still registered, in the order they were added; only the first call does so.
    void Run() noexcept;

private:
    std::vector<std::weak_ptr<const Callback>> _callbacks;
    bool _ran = false;
};

}  // namespace tb

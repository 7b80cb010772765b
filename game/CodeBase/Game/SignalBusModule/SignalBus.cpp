/*
 * Keeps the books behind the bus's templates. Each receiver id maps to one shared weak handle,
 * which the lists of all signal types hold, and each raise walks a reversed copy of its list.
 * BeginRaise and EndRaise must pair up, the innermost raise ending first.
 */
#include "CodeBase/Game/SignalBusModule/SignalBus.h"

#include <algorithm>

#include "engine/core/World.h"

namespace Pomrel::Game {

SignalBus::Handle SignalBus::HandleFor(IBaseSignalReceiver& receiver) {
    Handle& handle = _receiverHashToReference[receiver.Id().Id()];
    if (!handle) handle = std::make_shared<const tb::WeakRef<IBaseSignalReceiver>>(receiver);
    return handle;
}

void SignalBus::ForgetIfUnlisted(const std::string& key, const Handle& handle) {
    for (const auto& [type, list] : _receivers) {
        if (Listed(list, handle)) return;
    }
    // Reached only when no type's list holds the handle; a receiver still registered for another
    // signal keeps its entry.
    _receiverHashToReference.erase(key);
}

void SignalBus::RemoveFirst(HandleList& list, const Handle& handle) {
    auto it = std::find(list.begin(), list.end(), handle);
    if (it != list.end()) list.erase(it);
}

bool SignalBus::Listed(const HandleList& list, const Handle& handle) {
    return std::find(list.begin(), list.end(), handle) != list.end();
}

const SignalBus::HandleList& SignalBus::BeginRaise(const HandleList& list) {
    // A raise inside a raise finds depth 1 and one buffer, so a second is added. Later raises
    // reuse both.
    if (_raiseDepth == _pending.size()) _pending.emplace_back();
    HandleList& pending = _pending[_raiseDepth++];
    pending.assign(list.rbegin(), list.rend());
    return pending;
}

void SignalBus::EndRaise() { _pending[--_raiseDepth].clear(); }

std::size_t SignalBus::ReceiverCount() const {
    std::size_t count = 0;
    for (const auto& [type, list] : _receivers) count += list.size();
    return count;
}

tb::EventLog* SignalBus::ActiveEventLog() {
    // Without a current world signals are still delivered, just not logged.
    tb::World* world = tb::World::TryCurrent();
    if (!world || !world->GetEvents().Active()) return nullptr;
    return &world->GetEvents();
}

}  // namespace Pomrel::Game

#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "CodeBase/Game/SignalBusModule/IBaseSignalReceiver.h"
#include "CodeBase/Game/SignalBusModule/ISigReceiver.h"
#include "CodeBase/Game/SignalBusModule/ISignal.h"
#include "engine/core/EventLog.h"
#include "engine/core/TypeName.h"
#include "engine/core/WeakRef.h"

namespace Pomrel::Game {

// A record with value fields worth logging declares `tb::EventFields SignalFields(const Record&)`
// beside it; the bus finds it by argument-dependent lookup.
template <class T>
concept HasSignalFields = requires(const T& record) {
    { SignalFields(record) } -> std::same_as<tb::EventFields>;
};

// The game's typed publish-and-subscribe channel. Delivery is synchronous, most recently registered
// receiver first. The bus never owns a receiver: it holds one weak handle per receiver identity and
// skips receivers that were destroyed without unregistering.
class SignalBus {
public:
    // Appends the receiver to T's list; registering twice means being called twice per raise.
    template <SignalRecord T>
    void Register(ISigReceiver<T>& receiver);
    // Removes the receiver's first entry from T's list; unknown receivers and types are ignored.
    template <SignalRecord T>
    void Unregister(ISigReceiver<T>& receiver);
    // Calls the live receivers of T from the last registered to the first, each once: one
    // unregistered before its turn is not called, one registered meanwhile first hears the next
    // raise. A failing receiver ends the raise and its failure reaches the raiser.
    template <SignalRecord T>
    void Raise(T& event);
    // Raises a default-initialised record.
    template <SignalRecord T>
    void Raise();
    // The entries of all lists together: a count that grows from level to level is a receiver that
    // never unregistered.
    std::size_t ReceiverCount() const;

private:
    // Shared, so that identity (not the address of a possibly reused receiver) tells handles apart.
    using Handle = std::shared_ptr<const tb::WeakRef<IBaseSignalReceiver>>;
    using HandleList = std::vector<Handle>;

    Handle HandleFor(IBaseSignalReceiver& receiver);
    // Drops the receiver's identity entry once no list holds its handle any more.
    void ForgetIfUnlisted(const std::string& key, const Handle& handle);
    static void RemoveFirst(HandleList& list, const Handle& handle);
    static bool Listed(const HandleList& list, const Handle& handle);
    // The receivers a raise is to call, newest first, in a buffer of its nesting depth: receivers
    // that (un)register others mid-raise cannot shift the walk, and steady raises allocate nothing.
    const HandleList& BeginRaise(const HandleList& list);
    void EndRaise();
    static tb::EventLog* ActiveEventLog();
    template <class T>
    static void Record(const T& event);

    std::unordered_map<std::type_index, HandleList> _receivers;
    std::unordered_map<std::string, Handle> _receiverHashToReference;
    std::deque<HandleList> _pending;  // a deque: a deeper raise's buffer never moves an outer one
    std::size_t _raiseDepth = 0;
};

template <SignalRecord T>
void SignalBus::Register(ISigReceiver<T>& receiver) {
    HandleList& list = _receivers[typeid(T)];
    list.push_back(HandleFor(receiver));
}

template <SignalRecord T>
void SignalBus::Unregister(ISigReceiver<T>& receiver) {
    auto list = _receivers.find(typeid(T));
    if (list == _receivers.end()) return;
    const std::string& key = receiver.Id().Id();
    auto entry = _receiverHashToReference.find(key);
    if (entry == _receiverHashToReference.end()) return;
    Handle handle = entry->second;
    RemoveFirst(list->second, handle);
    ForgetIfUnlisted(key, handle);
}

template <SignalRecord T>
void SignalBus::Raise(T& event) {
    Record(event);
    auto found = _receivers.find(typeid(T));
    if (found == _receivers.end()) return;
    // Map nodes stay put while receivers register for other types.
    const HandleList& list = found->second;
    struct Ending {
        SignalBus& Bus;
        ~Ending() { Bus.EndRaise(); }
    } ending{*this};
    for (const Handle& handle : BeginRaise(list)) {
        if (!Listed(list, handle)) continue;
        if (auto* receiver = dynamic_cast<ISigReceiver<T>*>(handle->Get())) receiver->OnEvent(event);
    }
}

template <SignalRecord T>
void SignalBus::Raise() {
    T event{};
    Raise(event);
}

template <class T>
void SignalBus::Record(const T& event) {
    tb::EventLog* log = ActiveEventLog();
    if (!log) return;
    if constexpr (HasSignalFields<T>) {
        log->Record("signal", tb::SimpleTypeName<T>(), SignalFields(event));
    } else {
        log->Record("signal", tb::SimpleTypeName<T>());
    }
}

}  // namespace Pomrel::Game

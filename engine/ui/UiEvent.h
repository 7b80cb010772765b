#pragma once

#include <concepts>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Trackable.h"
#include "engine/core/WeakRef.h"

namespace tb::ui {

// A UI notification with two kinds of listeners. Persistent ones are bound in the scene to a method of
// an object; they stay when the run-time ones are removed, and are skipped once their object is gone.
// Run-time ones are added by code. Invoking calls the persistent listeners, then the run-time ones,
// in the order they were added; listeners added or removed meanwhile take effect at the next invoke.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    template <class Target, class Owner>
    requires std::derived_from<Target, Owner> && std::derived_from<Target, Trackable>
    void AddPersistentListener(Target& target, void (Owner::*method)(Args...)) {
        WeakRef<Target> weak(target);
        _persistent.push_back([weak, method](Args... args) {
            if (Target* alive = weak.Get()) (alive->*method)(args...);
        });
    }

    // Returns an identifier for RemoveListener.
    int AddListener(Listener listener) {
        _runtime.push_back({_nextId, std::move(listener)});
        return _nextId++;
    }
    void RemoveListener(int id) {
        std::erase_if(_runtime, [id](const Entry& e) { return e.Id == id; });
    }
    // Removes the run-time listeners; the persistent ones stay.
    void RemoveAllListeners() { _runtime.clear(); }

    void Invoke(Args... args) const {
        std::vector<Listener> persistent = _persistent;
        std::vector<Entry> runtime = _runtime;
        for (const Listener& listener : persistent) listener(args...);
        for (const Entry& entry : runtime) entry.Fn(args...);
    }

private:
    struct Entry {
        int Id;
        Listener Fn;
    };

    std::vector<Listener> _persistent;
    std::vector<Entry> _runtime;
    int _nextId = 1;
};

}  // namespace tb::ui

/*
 * Keeps a list of states with one current index, and a list of listeners with ids. Play looks the
 * hash up, moves the index and then calls the listeners with the old and new hash. The constructor
 * refuses an empty list, so index 0 is valid from the start.
 */
#include "engine/camera/Animator.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tb::camera {

Animator::Animator(std::vector<std::string> stateNames) {
    if (stateNames.empty()) throw std::invalid_argument("an Animator needs at least one state");
    for (std::string& name : stateNames) {
        int hash = StringToHash(name);
        // Only the states added so far are searched, so the error names the later of two clashing
        // names.
        if (HasState(hash)) {
            throw std::invalid_argument("Animator state '" + name + "' repeats a state's hash");
        }
        _states.push_back({hash, std::move(name)});
    }
}

void Animator::Play(int stateHash) {
    int index = IndexOf(stateHash);
    if (index < 0) {
        throw std::invalid_argument("Animator on '" + Name() + "' has no state with hash " +
                                    std::to_string(stateHash));
    }
    if (index == _current) return;
    int from = CurrentStateHash();
    // Moved before the listeners run, so one that asks for the current state already sees the new
    // one.
    _current = index;
    // A copy, as a listener may add or remove listeners; one removed meanwhile is no longer called.
    std::vector<Listener> listeners = _listeners;
    for (const Listener& listener : listeners) {
        // The copy may hold a listener that an earlier call removed, so its id is looked up in the
        // real list.
        if (std::ranges::any_of(_listeners, [&](const Listener& l) { return l.Id == listener.Id; })) {
            listener.Fn(from, stateHash);
        }
    }
}

int Animator::AddStateListener(StateListener listener) {
    _listeners.push_back({_nextListenerId, std::move(listener)});
    return _nextListenerId++;
}

void Animator::RemoveStateListener(int id) {
    std::erase_if(_listeners, [id](const Listener& l) { return l.Id == id; });
}

int Animator::IndexOf(int stateHash) const {
    for (size_t i = 0; i < _states.size(); ++i) {
        if (_states[i].Hash == stateHash) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace tb::camera

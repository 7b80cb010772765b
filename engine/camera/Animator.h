#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace tb::camera {

// A state machine of named states, played by the hash of a state's name. The first state is current
// from the start. Playing a state makes it current at once; listeners hear of each change within the
// call, in the order they were added (one added during a change first hears the next one).
class Animator : public Component {
public:
    using StateListener = std::function<void(int fromStateHash, int toStateHash)>;

    // 32-bit FNV-1a of the name's bytes: the same on every run and every machine.
    static constexpr int StringToHash(std::string_view name) {
        std::uint32_t hash = 2166136261u;
        for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        return static_cast<int>(hash);
    }

    // At least one state; two names with one hash are refused (std::invalid_argument).
    explicit Animator(std::vector<std::string> stateNames);

    int CurrentStateHash() const { return _states[_current].Hash; }
    const std::string& CurrentStateName() const { return _states[_current].Name; }
    bool HasState(int stateHash) const { return IndexOf(stateHash) >= 0; }

    // Playing the current state changes nothing. An unknown hash throws std::invalid_argument naming it.
    void Play(int stateHash);

    // Returns an identifier for RemoveStateListener (never 0).
    int AddStateListener(StateListener listener);
    void RemoveStateListener(int id);

private:
    struct State {
        int Hash;
        std::string Name;
    };
    struct Listener {
        int Id;
        StateListener Fn;
    };

    int IndexOf(int stateHash) const;

    std::vector<State> _states;
    std::vector<Listener> _listeners;
    int _current = 0;
    int _nextListenerId = 1;
};

}  // namespace tb::camera

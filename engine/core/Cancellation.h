#pragma once

#include <memory>

namespace tb {

// A token a waiting task checks; its source decides when the wait should give up.
class CancellationToken {
public:
    CancellationToken() = default;  // never cancelled

    bool IsCancellationRequested() const { return _state && *_state; }
    bool CanBeCanceled() const { return static_cast<bool>(_state); }

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<const bool> state) : _state(std::move(state)) {}
    std::shared_ptr<const bool> _state;
};

class CancellationSource {
public:
    CancellationSource() : _state(std::make_shared<bool>(false)) {}

    void Cancel() { *_state = true; }
    bool IsCancellationRequested() const { return *_state; }
    CancellationToken Token() const { return CancellationToken(_state); }

private:
    std::shared_ptr<bool> _state;
};

}  // namespace tb

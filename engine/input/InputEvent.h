#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tb::input {

// A notification: handlers run in subscription order. Handlers may subscribe and unsubscribe while it
// is being raised; a handler removed during a raise is not called later in that raise, one added
// during a raise is first called by the next one.
template <class... Args>
class InputEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;  // 0 is never handed out

    Token Subscribe(Handler handler);
    // False when the token is unknown or already unsubscribed.
    bool Unsubscribe(Token token);
    void Invoke(Args... args);

private:
    struct Entry {
        Token Id;
        std::shared_ptr<const Handler> Fn;  // null once unsubscribed during a raise
    };
    void Compact();

    std::vector<Entry> _entries;
    Token _lastToken = 0;
    int _raising = 0;
};

template <class... Args>
typename InputEvent<Args...>::Token InputEvent<Args...>::Subscribe(Handler handler) {
    if (!handler) return 0;
    _entries.push_back({++_lastToken, std::make_shared<const Handler>(std::move(handler))});
    return _lastToken;
}

template <class... Args>
bool InputEvent<Args...>::Unsubscribe(Token token) {
    auto it =
        std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.Id == token && e.Fn; });
    if (it == _entries.end()) return false;
    if (_raising > 0) {
        it->Fn.reset();
    } else {
        _entries.erase(it);
    }
    return true;
}

template <class... Args>
void InputEvent<Args...>::Invoke(Args... args) {
    struct RaiseScope {
        InputEvent& Owner;
        explicit RaiseScope(InputEvent& owner) : Owner(owner) { ++Owner._raising; }
        ~RaiseScope() {
            if (--Owner._raising == 0) Owner.Compact();
        }
    } scope(*this);
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy of the handle: the handler may subscribe, which can move the entries.
        std::shared_ptr<const Handler> fn = _entries[i].Fn;
        if (fn) (*fn)(args...);
    }
}

template <class... Args>
void InputEvent<Args...>::Compact() {
    std::erase_if(_entries, [](const Entry& e) { return !e.Fn; });
}

}  // namespace tb::input

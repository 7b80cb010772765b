#pragma once

#include <utility>

#include "engine/task/PromiseBase.h"

namespace tb::task {

// A counted reference to a task's coroutine state; the state frees itself when the last one goes.
class PromiseRef {
public:
    PromiseRef() = default;
    explicit PromiseRef(PromiseBase& promise) : _promise(&promise) { promise.AddRef(); }
    PromiseRef(const PromiseRef& other) : _promise(other._promise) {
        if (_promise) _promise->AddRef();
    }
    PromiseRef(PromiseRef&& other) noexcept : _promise(std::exchange(other._promise, nullptr)) {}
    PromiseRef& operator=(PromiseRef other) noexcept {
        std::swap(_promise, other._promise);
        return *this;
    }
    ~PromiseRef() {
        if (_promise) _promise->Release();
    }

    PromiseBase* Get() const { return _promise; }
    PromiseBase* operator->() const { return _promise; }
    explicit operator bool() const { return _promise != nullptr; }

private:
    PromiseBase* _promise = nullptr;
};

}  // namespace tb::task

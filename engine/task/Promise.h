#pragma once

#include <optional>
#include <utility>

#include "engine/task/PromiseBase.h"

namespace tb::task {

template <class T>
class Task;

// The coroutine state of a Task<T>: the common part plus the result.
template <class T>
class Promise : public PromiseBase {
public:
    Task<T> get_return_object();

    template <class U = T>
    void return_value(U&& value) {
        _value.emplace(std::forward<U>(value));
        MarkSucceeded();
    }

    T& Value() { return *_value; }

private:
    std::optional<T> _value;
};

template <>
class Promise<void> : public PromiseBase {
public:
    Task<void> get_return_object();
    void return_void() { MarkSucceeded(); }
};

}  // namespace tb::task

#pragma once

#include <utility>

#include "engine/task/PromiseBase.h"
#include "engine/task/TaskResult.h"

namespace tb::task {

template <class T>
class Task;

// The coroutine state of a Task<T>: the common part, writing the result into the task's state.
template <class T>
class Promise : public PromiseBase {
public:
    Promise() : PromiseBase(*new TaskResult<T>) {}

    Task<T> get_return_object();

    template <class U = T>
    void return_value(U&& value) {
        static_cast<TaskResult<T>&>(State()).SetValue(std::forward<U>(value));
        MarkSucceeded();
    }
};

template <>
class Promise<void> : public PromiseBase {
public:
    Promise() : PromiseBase(*new TaskResult<void>) {}

    Task<void> get_return_object();
    void return_void() { MarkSucceeded(); }
};

}  // namespace tb::task

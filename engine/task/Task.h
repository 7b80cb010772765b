#pragma once

#include <exception>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/task/Promise.h"
#include "engine/task/PromiseRef.h"
#include "engine/task/TaskAwaiter.h"
#include "engine/task/TaskStatus.h"

namespace tb {
class Component;
}

namespace tb::task {

// An asynchronous operation on the frame loop, written as a coroutine that returns Task<T>.
//
// It starts at once and runs synchronously up to its first wait; it is resumed by the TaskScheduler in
// the update phase of later frames. Another task can `co_await` it for its result (or its error). A task
// that is forgotten, or whose Task object is dropped, runs on by itself; an error it ends with that nobody
// awaited or inspected goes to UnobservedErrors. Cancellation is never reported as an error.
template <class T = void>
class Task {
public:
    using promise_type = Promise<T>;

    // An empty task, ended successfully with nothing to wait for (a Task<T> has no result).
    Task() = default;
    Task(Task&&) noexcept = default;
    Task& operator=(Task&&) noexcept = default;

    TaskStatus Status() const { return _promise ? _promise->Status() : TaskStatus::Succeeded; }
    // Ended in any way: succeeded, faulted or cancelled.
    bool IsCompleted() const { return Status() != TaskStatus::Pending; }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }

    // The error of a faulted task, else null. Asking counts as observing it.
    std::exception_ptr Error() const { return _promise ? _promise->Error() : nullptr; }

    // The value of a task that succeeded; rethrows the error or cancellation of one that did not. Throws
    // std::logic_error while the task is still running.
    decltype(auto) Result() const {
        if constexpr (std::is_void_v<T>) {
            if (_promise) _promise->RethrowIfFailed();
        } else {
            if (!_promise) throw std::logic_error("an empty task has no result");
            _promise->RethrowIfFailed();
            return static_cast<const T&>(static_cast<Promise<T>&>(*_promise.Get()).Value());
        }
    }

    // Lets the task run on by itself; this object becomes empty.
    void Forget() { _promise = PromiseRef(); }

    TaskAwaiter<T, false> operator co_await() const& { return TaskAwaiter<T, false>(_promise); }
    TaskAwaiter<T, true> operator co_await() && { return TaskAwaiter<T, true>(std::move(_promise)); }

private:
    friend class Promise<T>;
    friend Task<void> StartRoutine(Component& owner, Task<void> routine);

    explicit Task(PromiseBase& promise) : _promise(promise) {}

    PromiseRef _promise;
};

template <class T>
Task<T> Promise<T>::get_return_object() {
    Bind(std::coroutine_handle<Promise<T>>::from_promise(*this));
    return Task<T>(*this);
}

inline Task<void> Promise<void>::get_return_object() {
    Bind(std::coroutine_handle<Promise<void>>::from_promise(*this));
    return Task<void>(*this);
}

}  // namespace tb::task

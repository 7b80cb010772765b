#pragma once

#include <exception>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/task/Promise.h"
#include "engine/task/TaskAwaiter.h"
#include "engine/task/TaskResult.h"
#include "engine/task/TaskStateRef.h"
#include "engine/task/TaskStatus.h"

namespace tb::task {

// An asynchronous operation on the frame loop, written as a coroutine that returns Task<T>.
//
// It starts at once and runs synchronously up to its first wait; it is resumed by the TaskScheduler in
// the update phase of later frames. One other task at a time can `co_await` it for its result (or its
// error). A task that is forgotten, or whose Task object is dropped, runs on by itself; an error it ends
// with that nobody awaited or inspected goes to UnobservedErrors. Cancellation is never reported as an
// error. The Task holds the outcome only: the coroutine frame goes when the task ends or is ended.
template <class T = void>
class Task {
public:
    using promise_type = Promise<T>;

    // An empty task, ended successfully with nothing to wait for (a Task<T> has no result).
    Task() = default;
    Task(Task&&) noexcept = default;
    Task& operator=(Task&&) noexcept = default;

    TaskStatus Status() const { return _state ? _state->Status() : TaskStatus::Succeeded; }
    // Ended in any way: succeeded, faulted or cancelled.
    bool IsCompleted() const { return Status() != TaskStatus::Pending; }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }

    // The error of a faulted task, else null. Asking counts as observing it.
    std::exception_ptr Error() const { return _state ? _state->Error() : nullptr; }

    // The value of a task that succeeded; rethrows the error or cancellation of one that did not. Throws
    // std::logic_error while the task is still running.
    decltype(auto) Result() const {
        if constexpr (std::is_void_v<T>) {
            if (_state) _state->RethrowIfFailed();
        } else {
            if (!_state) throw std::logic_error("an empty task has no result");
            _state->RethrowIfFailed();
            return static_cast<const T&>(static_cast<TaskResult<T>&>(*_state.Get()).Value());
        }
    }

    // Lets the task run on by itself; this object becomes empty.
    void Forget() { _state = TaskStateRef(); }

    TaskAwaiter<T, false> operator co_await() const& { return TaskAwaiter<T, false>(_state); }
    TaskAwaiter<T, true> operator co_await() && { return TaskAwaiter<T, true>(std::move(_state)); }

private:
    friend class Promise<T>;
    template <class U>
    friend PromiseBase* FrameOf(const Task<U>& task);

    explicit Task(TaskState& state) : _state(state) {}

    TaskStateRef _state;
};

// The coroutine frame of a task while it runs, else null: what the task tools tie to owners.
template <class T>
PromiseBase* FrameOf(const Task<T>& task) {
    return task._state ? task._state->Frame() : nullptr;
}

template <class T>
Task<T> Promise<T>::get_return_object() {
    Bind(std::coroutine_handle<Promise<T>>::from_promise(*this));
    return Task<T>(State());
}

inline Task<void> Promise<void>::get_return_object() {
    Bind(std::coroutine_handle<Promise<void>>::from_promise(*this));
    return Task<void>(State());
}

}  // namespace tb::task

#pragma once

#include <concepts>
#include <coroutine>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/task/Promise.h"
#include "engine/task/PromiseRef.h"

namespace tb::task {

// What `co_await task` suspends on. A task that has already ended does not suspend its awaiter; otherwise
// the awaiter resumes right when the task ends, in the same step of the frame loop. `MovesResult` is set
// when the task was awaited as a temporary, so its result can be moved out.
template <class T, bool MovesResult>
class TaskAwaiter {
public:
    explicit TaskAwaiter(PromiseRef task) : _task(std::move(task)) {}
    TaskAwaiter(const TaskAwaiter&) = delete;
    TaskAwaiter& operator=(const TaskAwaiter&) = delete;
    ~TaskAwaiter() {
        // An awaiter destroyed before the task ended (its frame was torn down) must not be resumed later.
        if (_task && _awaiting) _task->ClearContinuation(*_awaiting);
    }

    bool await_ready() const noexcept { return !_task || _task->IsDone(); }

    template <class P>
    void await_suspend(std::coroutine_handle<P> awaiting) {
        static_assert(std::derived_from<P, PromiseBase>, "tasks are awaited from tasks");
        _awaiting = &awaiting.promise();
        _task->SetContinuation(*_awaiting);
    }

    T await_resume() {
        if constexpr (std::is_void_v<T>) {
            if (_task) Awaited().RethrowIfFailed();
        } else {
            if (!_task) throw std::logic_error("awaited an empty task");
            Awaited().RethrowIfFailed();
            if constexpr (MovesResult) {
                return std::move(Awaited().Value());
            } else {
                return Awaited().Value();
            }
        }
    }

private:
    Promise<T>& Awaited() const { return static_cast<Promise<T>&>(*_task.Get()); }

    PromiseRef _task;
    PromiseBase* _awaiting = nullptr;
};

}  // namespace tb::task

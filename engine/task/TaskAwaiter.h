#pragma once

#include <concepts>
#include <coroutine>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/task/PromiseBase.h"
#include "engine/task/TaskResult.h"
#include "engine/task/TaskStateRef.h"

namespace tb::task {

// What `co_await task` suspends on. A task that has already ended does not suspend its awaiter; otherwise
// the awaiter resumes right when the task ends, in the same step of the frame loop. `MovesResult` is set
// when the task was awaited as a temporary, so its result can be moved out.
template <class T, bool MovesResult>
class TaskAwaiter {
public:
    explicit TaskAwaiter(TaskStateRef task) : _task(std::move(task)) {}
    TaskAwaiter(const TaskAwaiter&) = delete;
    TaskAwaiter& operator=(const TaskAwaiter&) = delete;
    ~TaskAwaiter() {
        // The awaiting frame is being ended while the task runs on: the task must not resume it later.
        if (!_awaiting) return;
        if (PromiseBase* frame = _task->Frame()) frame->ClearContinuation(*_awaiting);
    }

    bool await_ready() const noexcept { return !_task || _task->IsDone(); }

    template <class P>
    void await_suspend(std::coroutine_handle<P> awaiting) {
        static_assert(std::derived_from<P, PromiseBase>, "tasks are awaited from tasks");
        PromiseBase& promise = awaiting.promise();
        _task->Frame()->SetContinuation(promise);
        _awaiting = &promise;
        promise.BeginSuspension();  // may end the frame, and this awaiter with it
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
    TaskResult<T>& Awaited() const { return static_cast<TaskResult<T>&>(*_task.Get()); }

    TaskStateRef _task;
    PromiseBase* _awaiting = nullptr;
};

}  // namespace tb::task

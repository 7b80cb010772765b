#pragma once

#include <coroutine>
#include <exception>
#include <string>

#include "engine/core/Cancellation.h"
#include "engine/task/TaskStatus.h"

namespace tb::task {

// The part of a task's coroutine state that does not depend on its result type.
//
// A frame is reference counted: the running coroutine holds one reference until it reaches its end, and
// every Task object and awaiter that refers to it holds one more. The frame frees itself when the last
// reference goes, so a task that nobody holds any more (forgotten or dropped) runs on and cleans up after
// itself, and a Task that outlives its coroutine can still be asked how it ended.
class PromiseBase {
public:
    PromiseBase() = default;
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;

    // Tasks start eagerly: the body runs up to its first suspension inside the call that made it.
    std::suspend_never initial_suspend() const noexcept { return {}; }
    auto final_suspend() noexcept { return FinalAwaiter{}; }
    void unhandled_exception() noexcept;

    TaskStatus Status() const { return _status; }
    bool IsDone() const { return _status != TaskStatus::Pending; }
    // Rethrows the error or the cancellation an ended task ended with; an error rethrown is observed.
    void RethrowIfFailed();
    // The error of a faulted task (observed from now on), else null.
    std::exception_ptr Error();

    void AddRef() noexcept { ++_refs; }
    void Release() noexcept;

    // One awaiter at a time: it is resumed when this task ends.
    void SetContinuation(PromiseBase& awaiting);
    void ClearContinuation(const PromiseBase& awaiting) noexcept;

    // Waits anywhere below this task end as cancelled once `token` is cancelled (routines use it).
    void SetStopToken(CancellationToken token, std::string origin);
    // True when this task or one of the tasks awaiting it (up the chain) has been told to stop.
    bool StopRequested() const;

    std::coroutine_handle<> Handle() const { return _self; }

    // The frame will never be resumed (its scheduler is gone): it and every task awaiting it end as
    // cancelled without running any more of their code, and free themselves once no one holds them.
    static void Abandon(PromiseBase& waiting) noexcept;

protected:
    void Bind(std::coroutine_handle<> self) { _self = self; }
    void MarkSucceeded() { _status = TaskStatus::Succeeded; }

private:
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept {
            return self.promise().OnFinalSuspend();
        }
        void await_resume() const noexcept {}
    };

    std::coroutine_handle<> OnFinalSuspend() noexcept;

    std::coroutine_handle<> _self;
    PromiseBase* _continuation = nullptr;
    std::exception_ptr _error;
    CancellationToken _stopToken;
    std::string _origin;
    int _refs = 1;  // the running coroutine's own
    TaskStatus _status = TaskStatus::Pending;
    bool _observed = false;
};

}  // namespace tb::task

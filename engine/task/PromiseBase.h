#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Cancellation.h"
#include "engine/core/DestructionHooks.h"
#include "engine/task/TaskStateRef.h"

namespace tb::task {

class TaskScheduler;

// The coroutine frame's side of a task, apart from its result type: where it is suspended, which task
// awaits it and which it awaits, and what it is tied to.
//
// A frame belongs to its running coroutine alone. It destroys itself when the body ends, after handing
// control to its awaiter, or when it is ended (End): destroyed where it is suspended, without running any
// more of its code. Holders of the Task keep only its state.
class PromiseBase {
public:
    explicit PromiseBase(TaskState& state);
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;
    ~PromiseBase();

    // The task frames alive in the process, suspended or running: a count that grows along a steady
    // game is a leak.
    static std::size_t LiveCount();

    // Tasks start eagerly: the body runs up to its first suspension inside the call that made it.
    std::suspend_never initial_suspend() const noexcept { return {}; }
    auto final_suspend() noexcept { return FinalAwaiter{}; }
    void unhandled_exception() noexcept;

    TaskState& State() const { return *_state.Get(); }

    // One awaiter at a time, resumed when this task ends; a second one is refused with std::logic_error.
    void SetContinuation(PromiseBase& awaiting);
    void ClearContinuation(const PromiseBase& awaiting) noexcept;

    // Waits anywhere below this task end as cancelled once `token` is cancelled (routines use it).
    void SetStopToken(CancellationToken token) { _stopToken = std::move(token); }
    // True when this task or one of the tasks awaiting it (up the chain) has been told to stop.
    bool StopRequested() const;
    // Keeps a registration that ends this task (the destruction of an owner) as long as the frame lives.
    void Tie(DestructionHooks::Registration tie) { _ties.push_back(std::move(tie)); }

    // Called by an awaiter right before the frame suspends. False when the frame was ended instead (it had
    // been asked to end while it ran): it is gone then, and so is the awaiter.
    bool BeginSuspension() noexcept;
    // The frame waits in `scheduler`, which resumes it with Resume.
    void WaitIn(TaskScheduler& scheduler) { _scheduler = &scheduler; }
    // Where the task waits: the scheduler of the world it started in, null once that world has ended. A
    // task made where no world had a scheduler takes the current one at its first wait; without one it is
    // a std::logic_error.
    TaskScheduler* Home();
    void Resume();

    // The task at the top of the chain of tasks awaiting this one.
    PromiseBase& Outermost();

    // Ends `task` and the tasks it awaits, innermost first: their frames are destroyed where they are
    // suspended (their locals' destructors run, nothing else of theirs does) and they count as cancelled.
    // The task that awaits `task`, if any, is resumed at its scheduler's next tick with OperationCanceled.
    // A frame that is running when it is ended goes at its next suspension.
    static void End(PromiseBase& task) noexcept;

protected:
    void Bind(std::coroutine_handle<> self) { _self = self; }
    void MarkSucceeded() { _state->_status = TaskStatus::Succeeded; }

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
    void EndFrame() noexcept;
    static void ResumeCanceled(PromiseBase& awaiter, TaskScheduler* scheduler) noexcept;

    std::coroutine_handle<> _self;
    TaskStateRef _state;
    PromiseBase* _continuation = nullptr;  // the task awaiting this one
    PromiseBase* _awaited = nullptr;       // the task this one awaits
    TaskScheduler* _scheduler = nullptr;   // where it waits, if it waits in one
    std::uint64_t _home = 0;               // the serial number of Home(), 0 until known
    CancellationToken _stopToken;
    std::vector<DestructionHooks::Registration> _ties;
    bool _suspended = false;
    bool _endRequested = false;
};

}  // namespace tb::task

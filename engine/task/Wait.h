#pragma once

#include <concepts>
#include <coroutine>
#include <utility>

#include "engine/core/Cancellation.h"
#include "engine/task/PromiseBase.h"

namespace tb::task {

// What a task awaits to let frames go by. The TaskScheduler of the world the task started in holds it and
// resumes the task in the update phase of a later frame; the frame in which the wait starts never counts.
// A wait of a task whose world has ended ends the task at once. A cancelled token, or a stopped routine
// above the task, ends the wait at the scheduler's next tick by throwing OperationCanceled out of the
// co_await.
class Wait {
public:
    enum class Kind {
        Seconds,  // scaled game time: the frames' DeltaTime summed
        Frames,
        Tick,  // the scheduler's next tick, in this frame when it has not come yet
    };

    Wait(Kind kind, double amount, CancellationToken token)
        : _token(std::move(token)), _amount(amount), _kind(kind) {}

    Kind GetKind() const { return _kind; }
    double Amount() const { return _amount; }
    const CancellationToken& Token() const { return _token; }

    // A wait for nothing ends at once, unless it is to be cancelled.
    bool await_ready() const noexcept {
        return _kind != Kind::Tick && _amount <= 0 && !_token.IsCancellationRequested();
    }

    template <class P>
    void await_suspend(std::coroutine_handle<P> waiter) {
        static_assert(std::derived_from<P, PromiseBase>, "waits are awaited from tasks");
        Suspend(waiter.promise());
    }

    void await_resume() const;

private:
    friend class TaskScheduler;  // tells the wait how it ended, right before resuming the waiter

    void Finish(bool canceled) { _canceled = canceled; }
    void Suspend(PromiseBase& waiter);

    CancellationToken _token;
    double _amount;
    Kind _kind;
    bool _canceled = false;
};

// `seconds` of scaled game time; time scale 0 halts it. Zero or less ends at once.
Wait Delay(float seconds, CancellationToken token = {});
Wait DelayMs(int milliseconds, CancellationToken token = {});
// Resumes in the update phase `frames` frames later.
Wait DelayFrames(int frames, CancellationToken token = {});
Wait NextFrame(CancellationToken token = {});
// Gives control back to the loop until its next task tick: later in this frame when called before the
// update phase (from input, a fixed step or a component's Update), else in the next frame.
Wait Yield(CancellationToken token = {});

}  // namespace tb::task

/*
 * Builds waits and passes a suspending task to the scheduler of its own world. The factories fill
 * in only a kind, an amount and a token; await_resume later turns a cancellation recorded by the
 * scheduler into an exception.
 */
#include "engine/task/Wait.h"

#include "engine/task/OperationCanceled.h"
#include "engine/task/TaskScheduler.h"

namespace tb::task {

void Wait::await_resume() const {
    if (_canceled) throw OperationCanceled();
}

void Wait::Suspend(PromiseBase& waiter) {
    TaskScheduler* scheduler = waiter.Home();
    if (!waiter.BeginSuspension()) return;
    if (scheduler) {
        scheduler->Suspend(*this, waiter);
    } else {
        PromiseBase::End(waiter.Outermost());  // its world has ended: nothing would ever resume it
    }
}

Wait Delay(float seconds, CancellationToken token) {
    return Wait(Wait::Kind::Seconds, seconds, std::move(token));
}

Wait DelayMs(int milliseconds, CancellationToken token) {
    // Dividing by 1000.0 keeps the fraction: 250 ms gives 0.25 seconds, where integer division
    // would give 0.
    return Wait(Wait::Kind::Seconds, milliseconds / 1000.0, std::move(token));
}

Wait DelayFrames(int frames, CancellationToken token) {
    return Wait(Wait::Kind::Frames, frames, std::move(token));
}

Wait NextFrame(CancellationToken token) { return DelayFrames(1, std::move(token)); }

Wait Yield(CancellationToken token) { return Wait(Wait::Kind::Tick, 0, std::move(token)); }

}  // namespace tb::task

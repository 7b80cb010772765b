/*
 * Carries a task's coroutine frame from its creation to its destruction. Awaiting links frames
 * into a chain, with _continuation pointing up to the awaiter and _awaited down to the awaited
 * task. A frame that finishes hands control straight to its awaiter, while End destroys suspended
 * frames and has the awaiter resumed as cancelled. _suspended decides whether a frame can be
 * destroyed now or only flagged.
 */
#include "engine/task/PromiseBase.h"

#include <atomic>
#include <stdexcept>

#include "engine/task/OperationCanceled.h"
#include "engine/task/TaskScheduler.h"

namespace tb::task {
namespace {

std::atomic<std::size_t> liveFrames{0};

}  // namespace

PromiseBase::PromiseBase(TaskState& state) : _state(state) {
    state._frame = this;
    // Without a scheduler _home stays 0 and Home() fills it in later.
    if (TaskScheduler* home = TaskScheduler::Find()) _home = home->Serial();
    ++liveFrames;
}

PromiseBase::~PromiseBase() {
    _state->_frame = nullptr;
    --liveFrames;
}

std::size_t PromiseBase::LiveCount() { return liveFrames; }

void PromiseBase::unhandled_exception() noexcept {
    _state->_error = std::current_exception();
    try {
        // Rethrown only to tell cancellation from other errors by type.
        throw;
    } catch (const OperationCanceled&) {
        _state->_status = TaskStatus::Canceled;
    } catch (...) {
        _state->_status = TaskStatus::Faulted;
    }
}

void PromiseBase::SetContinuation(PromiseBase& awaiting) {
    // With two awaiters, one of them would never be resumed.
    if (_continuation) {
        throw std::logic_error("a task is awaited by a second task while the first still waits for it");
    }
    _continuation = &awaiting;
    awaiting._awaited = this;
}

void PromiseBase::ClearContinuation(const PromiseBase& awaiting) noexcept {
    if (_continuation != &awaiting) return;
    _continuation->_awaited = nullptr;
    _continuation = nullptr;
}

bool PromiseBase::StopRequested() const {
    for (const PromiseBase* p = this; p; p = p->_continuation) {
        if (p->_stopToken.IsCancellationRequested()) return true;
    }
    return false;
}

bool PromiseBase::BeginSuspension() noexcept {
    _suspended = true;
    if (!_endRequested) return true;
    // _suspended is already true, so this destroys the frame itself; no member may be touched
    // afterwards.
    End(*this);
    return false;
}

void PromiseBase::Resume() {
    // Cleared first, since the resumed body may wait again or be destroyed before resume()
    // returns.
    _suspended = false;
    _scheduler = nullptr;
    _self.resume();
}

TaskScheduler* PromiseBase::Home() {
    if (_home) return TaskScheduler::Living(_home);
    TaskScheduler& current = TaskScheduler::Current();
    _home = current.Serial();
    return &current;
}

PromiseBase& PromiseBase::Outermost() {
    PromiseBase* task = this;
    while (task->_continuation) task = task->_continuation;
    return *task;
}

std::coroutine_handle<> PromiseBase::OnFinalSuspend() noexcept {
    std::coroutine_handle<> next = std::noop_coroutine();
    if (PromiseBase* awaiting = std::exchange(_continuation, nullptr)) {
        awaiting->_awaited = nullptr;
        // The returned handle resumes the awaiter without going through Resume, so its flag is
        // cleared here.
        awaiting->_suspended = false;
        next = awaiting->_self;
    }
    _self.destroy();
    return next;
}

void PromiseBase::End(PromiseBase& task) noexcept {
    if (!task._suspended) {
        // Only the innermost task of a chain runs; it ends itself at its next suspension.
        task._endRequested = true;
        return;
    }
    // Gathered before any frame goes, as the walk reads live frames. If A awaits B and B awaits C,
    // ending B destroys C, then B, and leaves A to be resumed.
    std::vector<PromiseBase*> chain;
    TaskScheduler* scheduler = nullptr;
    for (PromiseBase* p = &task; p; p = p->_awaited) {
        chain.push_back(p);
        if (p->_scheduler) scheduler = p->_scheduler;
    }
    PromiseBase* awaiter = std::exchange(task._continuation, nullptr);
    if (awaiter) awaiter->_awaited = nullptr;
    // Innermost first: a frame destroyed is no longer awaited by a frame alive.
    for (auto p = chain.rbegin(); p != chain.rend(); ++p) (*p)->EndFrame();
    if (awaiter) ResumeCanceled(*awaiter, scheduler);
}

void PromiseBase::EndFrame() noexcept {
    if (!_suspended) {
        _endRequested = true;
        return;
    }
    if (_state->_status == TaskStatus::Pending) _state->_status = TaskStatus::Canceled;
    // The scheduler's entry must go before the frame, or a later tick would resume a destroyed
    // one.
    if (_scheduler) _scheduler->Drop(*this);
    _self.destroy();
}

void PromiseBase::ResumeCanceled(PromiseBase& awaiter, TaskScheduler* scheduler) noexcept {
    // A known home whose scheduler has gone gives null here, not the current world's scheduler.
    if (!scheduler) scheduler = awaiter._home ? TaskScheduler::Living(awaiter._home) : TaskScheduler::Find();
    if (scheduler) {
        scheduler->ResumeNextTick(awaiter);
    } else {
        End(awaiter.Outermost());  // nothing could ever resume it
    }
}

}  // namespace tb::task

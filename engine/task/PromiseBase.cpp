#include "engine/task/PromiseBase.h"

#include <cassert>
#include <stdexcept>
#include <utility>

#include "engine/task/OperationCanceled.h"
#include "engine/task/UnobservedErrors.h"

namespace tb::task {

void PromiseBase::unhandled_exception() noexcept {
    _error = std::current_exception();
    try {
        throw;
    } catch (const OperationCanceled&) {
        _status = TaskStatus::Canceled;
    } catch (...) {
        _status = TaskStatus::Faulted;
    }
}

void PromiseBase::RethrowIfFailed() {
    switch (_status) {
        case TaskStatus::Pending:
            throw std::logic_error("the task has not ended yet");
        case TaskStatus::Succeeded:
            return;
        case TaskStatus::Faulted:
            _observed = true;
            break;
        case TaskStatus::Canceled:
            if (!_error) throw OperationCanceled();
            break;
    }
    std::rethrow_exception(_error);
}

std::exception_ptr PromiseBase::Error() {
    if (_status != TaskStatus::Faulted) return nullptr;
    _observed = true;
    return _error;
}

void PromiseBase::Release() noexcept {
    if (--_refs > 0) return;
    if (_status == TaskStatus::Faulted && !_observed) UnobservedErrors::Report(_error, _origin);
    _self.destroy();
}

void PromiseBase::SetContinuation(PromiseBase& awaiting) {
    assert(!_continuation && "a task has one awaiter at a time");
    _continuation = &awaiting;
}

void PromiseBase::ClearContinuation(const PromiseBase& awaiting) noexcept {
    if (_continuation == &awaiting) _continuation = nullptr;
}

void PromiseBase::SetStopToken(CancellationToken token, std::string origin) {
    _stopToken = std::move(token);
    _origin = std::move(origin);
}

bool PromiseBase::StopRequested() const {
    for (const PromiseBase* p = this; p; p = p->_continuation) {
        if (p->_stopToken.IsCancellationRequested()) return true;
    }
    return false;
}

std::coroutine_handle<> PromiseBase::OnFinalSuspend() noexcept {
    std::coroutine_handle<> next = _continuation ? _continuation->_self : std::noop_coroutine();
    _continuation = nullptr;
    // An awaiter holds a reference of its own, so the frame survives this when there is one.
    Release();
    return next;
}

void PromiseBase::Abandon(PromiseBase& waiting) noexcept {
    // From the innermost task outwards: each one still holds its running reference when it is reached, so
    // it is alive, and freeing it can only free the tasks below it, which are done with.
    PromiseBase* task = &waiting;
    while (task) {
        PromiseBase* awaiting = std::exchange(task->_continuation, nullptr);
        task->_status = TaskStatus::Canceled;
        task->Release();
        task = awaiting;
    }
}

}  // namespace tb::task

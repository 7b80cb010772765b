/*
 * Turns the recorded outcome of a task into exceptions for its holders, and reports a fault that
 * none of them looked at when the last reference goes.
 */
#include "engine/task/TaskState.h"

#include <stdexcept>

#include "engine/task/OperationCanceled.h"
#include "engine/task/UnobservedErrors.h"

namespace tb::task {

void TaskState::RethrowIfFailed() {
    switch (_status) {
        case TaskStatus::Pending:
            throw std::logic_error("the task has not ended yet");
        case TaskStatus::Succeeded:
            return;
        case TaskStatus::Faulted:
            _observed = true;
            break;
        case TaskStatus::Canceled:
            // A task ended through EndFrame has no stored exception, whereas one whose body let
            // OperationCanceled escape does.
            if (!_error) throw OperationCanceled();
            break;
    }
    std::rethrow_exception(_error);
}

std::exception_ptr TaskState::Error() {
    if (_status != TaskStatus::Faulted) return nullptr;
    _observed = true;
    return _error;
}

void TaskState::Release() noexcept {
    if (--_refs > 0) return;
    if (_status == TaskStatus::Faulted && !_observed) UnobservedErrors::Report(_error, _origin);
    delete this;
}

}  // namespace tb::task

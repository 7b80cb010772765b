#pragma once

#include <exception>
#include <string>
#include <utility>

#include "engine/task/TaskStatus.h"

namespace tb::task {

class PromiseBase;

// What the holders of a task see of it: how it ended, its error, and (in TaskResult<T>) its value. It is
// reference counted apart from the coroutine frame: the frame goes as soon as the task ends or is ended,
// whoever still holds the Task, and the state goes with the last holder.
class TaskState {
public:
    TaskState() = default;
    TaskState(const TaskState&) = delete;
    TaskState& operator=(const TaskState&) = delete;

    TaskStatus Status() const { return _status; }
    bool IsDone() const { return _status != TaskStatus::Pending; }
    // Rethrows the error or the cancellation an ended task ended with; an error rethrown is observed.
    void RethrowIfFailed();
    // The error of a faulted task (observed from now on), else null.
    std::exception_ptr Error();

    // The task's coroutine frame while it exists, else null.
    PromiseBase* Frame() const { return _frame; }

    // Names the owner the task was tied to in the report of an error nobody observed.
    void SetOrigin(std::string origin) { _origin = std::move(origin); }

    void AddRef() noexcept { ++_refs; }
    void Release() noexcept;

protected:
    virtual ~TaskState() = default;

private:
    friend class PromiseBase;  // tracks its frame and records how it ended

    PromiseBase* _frame = nullptr;
    std::exception_ptr _error;
    std::string _origin;
    int _refs = 0;
    TaskStatus _status = TaskStatus::Pending;
    bool _observed = false;
};

}  // namespace tb::task

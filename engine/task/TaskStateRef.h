#pragma once

#include <utility>

#include "engine/task/TaskState.h"

namespace tb::task {

// A counted reference to a task's state; the state frees itself when the last one goes.
class TaskStateRef {
public:
    TaskStateRef() = default;
    explicit TaskStateRef(TaskState& state) : _state(&state) { state.AddRef(); }
    TaskStateRef(const TaskStateRef& other) : _state(other._state) {
        if (_state) _state->AddRef();
    }
    TaskStateRef(TaskStateRef&& other) noexcept : _state(std::exchange(other._state, nullptr)) {}
    TaskStateRef& operator=(TaskStateRef other) noexcept {
        std::swap(_state, other._state);
        return *this;
    }
    ~TaskStateRef() {
        if (_state) _state->Release();
    }

    TaskState* Get() const { return _state; }
    TaskState* operator->() const { return _state; }
    explicit operator bool() const { return _state != nullptr; }

private:
    TaskState* _state = nullptr;
};

}  // namespace tb::task

#pragma once

#include <optional>
#include <utility>

#include "engine/task/TaskState.h"

namespace tb::task {

// The state of a Task<T> with its value.
template <class T>
class TaskResult : public TaskState {
public:
    template <class U>
    void SetValue(U&& value) {
        _value.emplace(std::forward<U>(value));
    }
    T& Value() { return *_value; }

private:
    std::optional<T> _value;
};

template <>
class TaskResult<void> : public TaskState {};

}  // namespace tb::task

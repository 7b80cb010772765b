/*
 * TaskState::IsDone treats every value except Pending as ended.
 */
#pragma once

namespace tb::task {

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

}  // namespace tb::task

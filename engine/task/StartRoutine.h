#pragma once

#include "engine/core/Component.h"
#include "engine/task/Task.h"

namespace tb::task {

// Makes `routine` a routine of `owner`: every wait in it, and in the tasks it awaits, ends as cancelled
// (OperationCanceled thrown out of the wait at the scheduler's next tick, which the routine may catch)
// once the owner's object becomes inactive or its StopAllRoutines is called. A routine started on an
// inactive object stops at its first wait. When the owner is destroyed the routine ends as StartTask's
// tasks do: before the owner's memory goes, without being resumed. Returns the routine, to await or to
// forget. Tasks the routine starts without awaiting them are not tied to the owner.
Task<> StartRoutine(Component& owner, Task<> routine);

}  // namespace tb::task

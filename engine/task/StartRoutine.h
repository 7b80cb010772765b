#pragma once

#include "engine/core/Component.h"
#include "engine/task/Task.h"

namespace tb::task {

// Makes `routine` a routine of `owner`: every wait in it, and in the tasks it awaits, ends as cancelled
// (silently, at the scheduler's next tick) once the owner's object becomes inactive, the owner is
// destroyed or its StopAllRoutines is called. Returns the routine, to await or to forget. A routine
// started on an inactive object stops at its first wait. Plain tasks, and tasks the routine starts
// without awaiting them, are not tied to the owner.
Task<> StartRoutine(Component& owner, Task<> routine);

}  // namespace tb::task

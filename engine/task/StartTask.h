#pragma once

#include "engine/core/Component.h"
#include "engine/task/Task.h"

namespace tb::task {

class PromiseBase;

// Ends the task of `frame` when `owner` is destroyed; nothing for a task that has ended (null). StartTask
// and StartRoutine tie with it.
void TieToLife(PromiseBase* frame, Component& owner);

// Ties `task` to the life of `owner`: the safe default for the work a component starts and forgets
// (polling, timelines, popups, waits for tweens). When the owner is destroyed (at the end of the frame it
// was destroyed in, after its OnDestroy) the task and every task it awaits end before the owner's memory
// goes: their frames are destroyed where they wait, so their locals' destructors run but no catch block
// and no line after the wait does. They count as cancelled; a task awaiting them that is not tied to the
// owner gets OperationCanceled at the scheduler's next tick. Deactivating the owner does not stop it.
// Returns the task, to await or to forget; an error nobody observes is reported naming the owner.
template <class T>
Task<T> StartTask(Component& owner, Task<T> task) {
    TieToLife(FrameOf(task), owner);
    return task;
}

}  // namespace tb::task

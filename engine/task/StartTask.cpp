#include "engine/task/StartTask.h"

#include <utility>

#include "engine/task/PromiseBase.h"

namespace tb::task {

void TieToLife(PromiseBase* frame, Component& owner) {
    if (!frame) return;
    TaskStateRef state(frame->State());
    state->SetOrigin(owner.Description());
    DestructionHooks::Registration tie = owner.WhenDestroyed([frame] { PromiseBase::End(*frame); });
    // An owner that is already being destroyed (a task started from its destruction) ends the task at once.
    if (state->Frame()) frame->Tie(std::move(tie));
}

}  // namespace tb::task

#include "engine/task/StartRoutine.h"

#include "engine/core/GameObject.h"
#include "engine/task/PromiseBase.h"
#include "engine/task/StartTask.h"

namespace tb::task {
namespace {

CancellationToken Stopped() {
    CancellationSource source;
    source.Cancel();
    return source.Token();
}

}  // namespace

Task<> StartRoutine(Component& owner, Task<> routine) {
    PromiseBase* frame = FrameOf(routine);
    if (!frame) return routine;
    // An inactive object's routine token is a fresh one that only its next deactivation would cancel.
    frame->SetStopToken(owner.GetGameObject().ActiveInHierarchy() ? owner.RoutineToken() : Stopped());
    TieToLife(frame, owner);
    return routine;
}

}  // namespace tb::task

#include "engine/task/StartRoutine.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"

namespace tb::task {
namespace {

CancellationToken Stopped() {
    CancellationSource source;
    source.Cancel();
    return source.Token();
}

}  // namespace

Task<> StartRoutine(Component& owner, Task<> routine) {
    if (routine.IsCompleted()) return routine;
    // An inactive object's routine token is a fresh one that only its next deactivation would cancel.
    CancellationToken token = owner.GetGameObject().ActiveInHierarchy() ? owner.RoutineToken() : Stopped();
    routine._promise->SetStopToken(std::move(token),
                                   DemangledName(typeid(owner)) + " on '" + owner.Name() + "'");
    return routine;
}

}  // namespace tb::task

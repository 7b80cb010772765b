/*
 * Passes the class's frame rate to the application once, on waking.
 */
#include "CodeBase/Infrastructure/TargetFPS.h"

#include "engine/core/World.h"

namespace Pomrel::Infrastructure {

void TargetFPS::Awake() { tb::World::Current().GetApplication().SetTargetFrameRate(kFrameRate); }

}  // namespace Pomrel::Infrastructure

/*
 * Polls the current world's keyboard on each update and logs a fresh press of A; it casts no ray.
 */
#include "CodeBase/Test/RaycastTester.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Pomrel::Test {

void RaycastTester::Update() {
    if (tb::World::Current().GetKeyboard().GetKeyDown(tb::Key::A)) tb::Log::Info("a");
}

}  // namespace Pomrel::Test

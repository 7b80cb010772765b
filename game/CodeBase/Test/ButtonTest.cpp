/*
 * Writes one fixed line to the log per call, enough to see that a press arrived.
 */
#include "CodeBase/Test/ButtonTest.h"

#include "engine/core/Log.h"

namespace Pomrel::Test {

void ButtonTest::Test() { tb::Log::Info("Test"); }

}  // namespace Pomrel::Test

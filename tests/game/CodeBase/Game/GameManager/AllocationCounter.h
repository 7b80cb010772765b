#pragma once

#include <functional>

namespace Pomrel::Game::test {

// How many times `work` called the global operator new. This test program replaces operator new
// to count; counting is on only inside this call.
long AllocationsDuring(const std::function<void()>& work);

}  // namespace Pomrel::Game::test

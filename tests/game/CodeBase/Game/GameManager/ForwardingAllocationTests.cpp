/*
 * Checks that forwarding frame calls to listeners allocates nothing after a first, warming frame.
 * The journal reserves its room in advance and clear keeps that room, so the recording itself does
 * not have to grow the vector.
 */
#include <gtest/gtest.h>

#include "CodeBase/Game/GameManager.h"
#include "engine/core/World.h"
#include "tests/support/AllocationCounter.h"
#include "tests/game/CodeBase/Game/GameManager/RoleListener.h"

namespace Pomrel::Game {
namespace {

using namespace test;

TEST(GameManagerForwarding, DoesNotAllocateOnceItsWalksHaveGrown) {
    std::vector<std::string> journal;
    journal.reserve(64);
    tb::World world;
    GameManager& manager = world.GetScene().CreateObject("GameManager").AddComponent<GameManager>();
    RoleListener<Updated, FixedUpdated, LateUpdated> a(journal, "A");
    RoleListener<Updated, FixedUpdated, LateUpdated> b(journal, "B");
    manager.AddListener(a);
    manager.AddListener(b);
    auto frame = [&] {
        manager.FixedUpdate();
        manager.Update();
        manager.LateUpdate();
    };
    frame();  // the first walks size their copies
    journal.clear();
    long allocations = tb::test::AllocationCounter::During([&] {
        for (int i = 0; i < 3; ++i) {
            frame();
        }
    });
    // Two listeners times three calls times three frames makes 18, which proves that the counted
    // frames really reached the listeners.
    EXPECT_EQ(journal.size(), 18u);
    EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace Pomrel::Game

/*
 * Tests how keyboard and pointer events turn into per-frame state. Presses, releases and moves
 * arrive between frames, and BeginFrame makes them visible to the queries, so the tests call it
 * before reading anything.
 */
#include <gtest/gtest.h>

#include "engine/core/Keyboard.h"

namespace tb {
namespace {

TEST(Keyboard, AKeyGoesDownForExactlyOneFrame) {
    Keyboard keys;
    keys.Press(Key::U);
    keys.BeginFrame();
    EXPECT_TRUE(keys.GetKeyDown(Key::U));
    EXPECT_TRUE(keys.GetKey(Key::U));
    keys.BeginFrame();
    EXPECT_FALSE(keys.GetKeyDown(Key::U));
    EXPECT_TRUE(keys.GetKey(Key::U));
    keys.Release(Key::U);
    keys.BeginFrame();
    EXPECT_TRUE(keys.GetKeyUp(Key::U));
    EXPECT_FALSE(keys.GetKey(Key::U));
}

TEST(Keyboard, ATapBetweenTwoFramesStillCountsAsGoingDown) {
    Keyboard keys;
    keys.Press(Key::L);
    keys.Release(Key::L);
    // The key is already up again, yet the press is still reported; otherwise a tap shorter than a
    // frame would be lost.
    keys.BeginFrame();
    EXPECT_TRUE(keys.GetKeyDown(Key::L));
    EXPECT_FALSE(keys.GetKey(Key::L));
}

TEST(Keyboard, NamesMatchTheInputDescription) {
    EXPECT_EQ(KeyFromName("w"), Key::W);
    EXPECT_EQ(KeyFromName("escape"), Key::Escape);
    EXPECT_EQ(KeyFromName("nope"), std::nullopt);
    EXPECT_EQ(KeyName(Key::Back), "back");
}

}  // namespace
}  // namespace tb

#include "engine/core/Pointer.h"

namespace tb {
namespace {

TEST(Pointer, PressAndReleaseBetweenFramesAreSeenForOneFrame) {
    Pointer pointer;
    pointer.Press({10, 20});
    pointer.BeginFrame();
    EXPECT_TRUE(pointer.PressedThisFrame());
    EXPECT_TRUE(pointer.Held());
    pointer.MoveTo({15, 20});
    pointer.BeginFrame();
    EXPECT_FALSE(pointer.PressedThisFrame());
    // The movement since the previous BeginFrame: from (10, 20) to (15, 20) is (5, 0).
    EXPECT_EQ(pointer.Delta(), glm::vec2(5, 0));
    pointer.Release({15, 20});
    pointer.BeginFrame();
    EXPECT_TRUE(pointer.ReleasedThisFrame());
    EXPECT_FALSE(pointer.Held());
}

}  // namespace
}  // namespace tb

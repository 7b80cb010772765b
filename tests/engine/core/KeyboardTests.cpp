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

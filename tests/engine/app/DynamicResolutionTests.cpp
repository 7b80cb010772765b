/*
 * Feeds DynamicResolution made-up frame times and checks its level, from 1 for the most pixels
 * down to 0 for the fewest, and the backing size that follows. Time passes through FrameTook
 * alone, with no clock. In the second test the waits carry over from one step to the next, so its
 * steps cannot be reordered.
 */
#include <gtest/gtest.h>

#include "engine/app/DynamicResolution.h"

namespace tb::app {
namespace {

constexpr double kTarget = 1.0 / 60;

// Animation frames of `seconds` each for `total` seconds.
void Frames(DynamicResolution& resolution, double seconds, double total) {
    // The last frame may run past the total: 2.9 seconds of 0.0175 make 166 frames, or 2.905
    // seconds.
    for (double t = 0; t < total; t += seconds) resolution.FrameTook(seconds);
}

TEST(DynamicResolution, TheBackingStoreIsTheScreensPixelsHeldToTheMostAndNeverBelowOneAPoint) {
    struct Case {
        const char* Name;
        glm::dvec2 Points;
        double Ratio;
        glm::ivec2 AtMost, AtLeast;
    };
    // The first phone has 1170 x 2532 pixels, about 2.96 million; both sides shrink alike to 679 x
    // 1471, which is 998,809. Below one pixel a point, the screen's own pixels are the floor.
    const Case cases[] = {
        {"a phone at three pixels a point", {390, 844}, 3, {679, 1471}, {390, 844}},
        {"a phone at one pixel a point", {390, 844}, 1, {390, 844}, {390, 844}},
        {"a small canvas at two, under the most", {300, 500}, 2, {600, 1000}, {300, 500}},
        {"a screen at less than a pixel a point", {400, 800}, 0.5, {200, 400}, {200, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        DynamicResolution resolution(kTarget);
        glm::ivec2 most = resolution.BackingSize(c.Points, c.Ratio);
        EXPECT_EQ(most, c.AtMost);
        EXPECT_LE(double(most.x) * most.y, DynamicResolution::MostPixels);
        Frames(resolution, kTarget * 3, 10);
        EXPECT_EQ(resolution.Level(), 0);
        EXPECT_EQ(resolution.BackingSize(c.Points, c.Ratio), c.AtLeast);
    }
}

TEST(DynamicResolution, SlowFramesLowerItStepByStepAndKeptFramesRaiseItAgainSlowly) {
    DynamicResolution resolution(kTarget);
    Frames(resolution, kTarget, 5);
    EXPECT_EQ(resolution.Level(), 1) << "frames on time keep the most";
    Frames(resolution, kTarget * 2, 0.1);
    EXPECT_DOUBLE_EQ(resolution.Level(), 1 - DynamicResolution::LowerStep);
    // The first drop starts a wait: 0.4 seconds later the level still stands, and 0.2 seconds
    // after that it drops again.
    Frames(resolution, kTarget * 2, 0.4);
    EXPECT_DOUBLE_EQ(resolution.Level(), 0.75) << "not again before the new size has settled";
    Frames(resolution, kTarget * 2, 0.2);
    EXPECT_DOUBLE_EQ(resolution.Level(), 0.5);
    Frames(resolution, kTarget * 2, 0.7);
    EXPECT_DOUBLE_EQ(resolution.Level(), 0.25);
    Frames(resolution, kTarget * 1.05, 2.9);
    EXPECT_DOUBLE_EQ(resolution.Level(), 0.25) << "a little over the target is kept, but not for long enough";
    Frames(resolution, kTarget, 0.5);
    EXPECT_DOUBLE_EQ(resolution.Level(), 0.25 + DynamicResolution::RaiseStep);
    // One slow frame among frames on time does not lower it, but the wait to raise it starts over.
    Frames(resolution, kTarget, 2);
    resolution.FrameTook(kTarget * 1.8);
    // Two seconds on either side of the slow frame would be enough for a raise if the wait had run
    // on.
    Frames(resolution, kTarget, 2);
    EXPECT_DOUBLE_EQ(resolution.Level(), 0.25 + DynamicResolution::RaiseStep);
    Frames(resolution, kTarget, 1.5);
    EXPECT_DOUBLE_EQ(resolution.Level(), 0.25 + 2 * DynamicResolution::RaiseStep);
    resolution.Hold(true);
    EXPECT_EQ(resolution.Level(), 1);
    Frames(resolution, kTarget * 3, 5);
    EXPECT_EQ(resolution.Level(), 1) << "held at the most";
}

}  // namespace
}  // namespace tb::app
